/*
 * Ends a failed start-up: stderr is flushed before the prompt goes out, so the error stands above
 * the request for Enter.
 */
#include "platform/Console.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

void consolePause() {
    if (isatty(STDIN_FILENO) == 0) {
        return;
    }
    std::cout << "Press Enter to continue . . ." << std::flush;
    std::string line;
    std::getline(std::cin, line);
}

void endProgram() {
    std::fflush(stderr);
    consolePause();
    std::exit(-1);
}
