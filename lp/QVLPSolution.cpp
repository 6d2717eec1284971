#include "lp/QVLPSolution.h"

#include <string>
#include <vector>

#include "lp/core/LPSolution.h"
#include "shell/frmSolution.h"

namespace QVLP {

void ShowLPSolution() {
    const std::vector<std::string> lines = BuildLPSolutionLines();
    // Print and Save As Text File solve again and bring the lines the window shows
    // already: it is left as the user scrolled it, on the line they were reading.
    if (pf::isLoaded<FrmSolution>() && frmSolution().Visible() && frmSolution().lines() == lines) return;
    FrmSolution& w = frmSolution();
    w.hideTitle(true);
    w.startLines(lines.front());
    for (std::size_t k = 1; k < lines.size(); ++k) w.addLine(lines[k]);
    w.showSolution();
}

}  // namespace QVLP
