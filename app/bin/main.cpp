/*
 * Passes arguments and standard streams to drifters::Main; its result becomes the exit status.
 */
#include "app/Runner.h"

#include <iostream>

int main(int argc, char** argv) {
    return drifters::Main(argc, argv, std::cout, std::cerr);
}
