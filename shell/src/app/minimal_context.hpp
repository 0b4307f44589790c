#pragma once
// A small application context with one embedded page, used until the generated context with the
// built web interface takes its place.

#include "framework/app_context.hpp"

fw::AppContext build_minimal_context();
