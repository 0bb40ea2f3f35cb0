// Runs the codec's test classes in one executable.
int RunCodeTableTests(int argc, char** argv);
int RunNameCodecTests(int argc, char** argv);

int main(int argc, char** argv) {
    const int failedTables = RunCodeTableTests(argc, argv);
    const int failedCodec = RunNameCodecTests(argc, argv);
    return failedTables + failedCodec;
}
