#include "setup/setup_thread.hpp"

// Provisioning and the backend start come here.
void setup_thread_main(fw::AppHandle app) {
    (void)app;
}
