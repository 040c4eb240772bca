#pragma once
// The manual page rotorguard.6, written from the same option table as --help.
#include <string>

// The page as man(7) source.
std::string ManPage();
