/* Does nothing but end with a status no loader error gives: run once to learn whether this machine
   can execute programs of this build's bitness at all. */
int main(void) { return 32; }
