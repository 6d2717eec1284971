#pragma once
// Problem files as the program writes them: one small sample of each format, and files
// of a given size for tests that open large problems.
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// One small problem of each format, byte for byte as Save writes it.
struct ProblemFileSample {
    const char* ext;
    int module;
    const char* type;  // the problem title, which tells transportation from assignment
    std::string text;
};

inline const std::vector<ProblemFileSample>& problemFileSamples() {
    static const std::vector<ProblemFileSample> samples = {
        {"LPM", 1, "LINEAR PROGRAMMING PROBLEM",
         "2\r\n\"/p/a'b.LPM\"\r\n\"MAX 3X1+2X2\"\r\n\"X1+X2<4\"\r\n\"X1<3\"\r\n"},
        {"TRN", 2, "TRANSPORTATION PROBLEM", "1,2,2\r\n0.5\r\n\r\n15\r\n-3\r\n10\r\n20\r\n-15\r\n-15\r\n"},
        {"ASN", 3, "ASSIGNMENT PROBLEM", "1,2,2\r\n0.5\r\n\r\n15\r\n-3\r\n"},
        {"S&S", 5, "SHORTEST ROUTE PROBLEM", "2,3,3\r\n1\r\n2\r\n12.346\r\n2\r\n3\r\n0.5\r\n1\r\n3\r\n15\r\n"},
        {"CPM", 7, "PERT/CPM PROBLEM",
         "1,2,3,2\r\n4,0\r\n0.5,1\r\n6,2\r\n1\r\n1\r\n2\r\n2,4\r\n6,0.444\r\n,1\r\n2,0.15\r\n5,6\r\n7,8\r\n"},
        {"INV", 8, "INVENTORY PROBLEM",
         "4,1200,\"1200\",50,\"50\",1,\"20\",20,\"20\",5,\"5\",0,\"0\",250,\"250\",0,\"\",0,\"0\"\r\n"
         "0,\"0\",2,\"2\",0.5,\"0.5\",0,\"0\",0,\"0\",1,\"1\",0,0,1,2,\"2\",0,\"0\",0,\"0\",0,\"0\",0,\"0\"\r\n"
         "5,\"\",0,\"\"\r\n4.8,\"x\",1000,\"\"\r\n"},
        {"WLM", 9, "WAITING LINES PROBLEM", "1,2,10,4,,0.5,\"YES\",15,0.5,\"2\",\"10\",\"4\",\"\",\"15\",\"0.5\"\r\n"},
        {"DSN", 10, "DECISION ANALYSIS PROBLEM",
         "2,2,2,1,1,\"YES\",\"YES\"\r\n10\r\n0.5\r\n\r\n-20\r\n0.4\r\n0.6\r\n1,2\r\n0.8\r\n0.2\r\n0.3\r\n0.7\r\n"},
        {"FOR", 11, "FORECASTING PROBLEM", "3,1\r\n0.5\r\n\r\n150\r\n"},
        {"MRK", 12, "MARKOV PROCESS PROBLEM", "2\r\n0.5\r\n0.5\r\n\r\n1\r\n"},
    };
    return samples;
}

// The sample with its last field quoted, as an editor may leave a number: it reads the
// same, and gives every format a quoted field at the very end.
inline std::string withLastFieldQuoted(const std::string& text) {
    const std::size_t end = text.size() - 2;  // before the last line end
    const std::size_t start = text.find_last_of(",\n", end - 1) + 1;
    if (text[start] == '"') return text;
    return text.substr(0, start) + '"' + text.substr(start, end - start) + '"' + text.substr(end);
}

// Where each quoted field of a file begins and ends (the positions of its two quotes).
inline std::vector<std::pair<std::size_t, std::size_t>> quotedFields(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    for (std::size_t open = text.find('"'); open != std::string::npos; open = text.find('"', fields.back().second + 1))
        fields.emplace_back(open, text.find('"', open + 1));
    return fields;
}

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
