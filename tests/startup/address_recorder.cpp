// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the web browser in the tests of the Reference button on Windows: the shell
// starts it with the address it was handed, and it appends that address as a line to the file
// that SKELVO_OPENED_ADDRESSES names.

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const char* record = std::getenv("SKELVO_OPENED_ADDRESSES");
    if (!record || argc != 2)
        return 2;
    std::FILE* file = std::fopen(record, "a");
    if (!file)
        return 1;
    const bool written = std::fprintf(file, "%s\n", argv[1]) > 0;
    return std::fclose(file) == 0 && written ? 0 : 1;
}
