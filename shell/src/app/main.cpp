/*
 * Entry point of the shipped program; all the work happens in app::run.
 */
#include "app/run.hpp"

int main() {
    app::run();
}
