// Entry point: hands the command line to the host. (Filled in by the host module.)
int main() { return 0; }
