// Entry point; the shell comes with the engine.
int main() { return 0; }
