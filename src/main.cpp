// Entry point: hands the command line to the application.
#include "app/entry.h"

int main(int argc, char** argv) { return lm::runGame(argc, argv); }
