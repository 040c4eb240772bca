// Writes the manual page to standard output, for the build.
#include <cstdio>

#include "app/ManPage.h"

int main() {
    return std::fputs(ManPage().c_str(), stdout) < 0 ? 1 : 0;
}
