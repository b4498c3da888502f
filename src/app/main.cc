// The entry point; the process's life is RunProcess's.

#include "app/process.h"

int main(int argc, char** argv) { webvane::RunProcess(argc, argv); }
