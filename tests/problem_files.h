#pragma once
// Problem files of a given size, as the program writes them, for tests that open large
// problems from a file.
#include <string>

namespace qvtest {

// An LP of m constraints over n variables ("LPM"): small whole coefficients, every
// constraint "<" with its own right-hand side.
inline std::string linearProgramFile(int m, int n) {
    std::string terms;
    for (int j = 1; j <= n; ++j) terms += (j > 1 ? "+" : "") + std::to_string(j % 7 + 1) + "X" + std::to_string(j);
    std::string text = std::to_string(m) + "\r\n\"x\"\r\n\"MAX " + terms + "\"\r\n";
    for (int i = 1; i <= m; ++i) text += "\"" + terms + "<" + std::to_string(100 + i) + "\"\r\n";
    return text;
}

// A balanced transportation problem of m origins and n destinations ("TRN").
inline std::string transportationFile(int m, int n) {
    std::string text = "0," + std::to_string(m) + "," + std::to_string(n) + "\r\n";
    for (int k = 1; k <= m * n; ++k) text += std::to_string(k % 97 + 1) + "\r\n";
    for (int i = 1; i <= m; ++i) text += std::to_string(100 * n) + "\r\n";
    for (int j = 1; j <= n; ++j) text += "-" + std::to_string(100 * m) + "\r\n";
    return text;
}

}  // namespace qvtest
