#include "app/run.hpp"

int main() {
    run();
}
