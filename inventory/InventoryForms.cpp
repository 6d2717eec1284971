/*
 * Builds the six inventory model dialogs on top of FrmInventoryForm. Each constructor hands the
 * base a list of main rows (caption, optional note, entry rule, refusal message and an accessor to
 * the shared-state value the row edits), a mask of the holding-cost and reorder-point parts, and
 * the index of the working-days row. It then places its own controls and calls finishLayout last,
 * so the buttons land below them. The models override the base hooks where they differ: loadNew
 * and loadStored fill controls on Form_Load, LostFocus handlers check and store each entry as the
 * box is left, and requiredBoxes lists what Save and Solve demand. storeOnSaveOrSolve, saveTail,
 * solveTail and cancelling adjust the buttons. All values live in qv::S(), so a form only edits
 * that shared state and closes.
 */
#include "inventory/InventoryForms.h"

#include "platform/core/Format.h"
#include "shell/DialogLook.h"
#include "shell/core/State.h"

namespace {

using Rule = QVInvent::EntryRule;

const char* const kDemandMsg = "NOTE:  ANNUAL DEMAND MUST BE GREATER THAN 0.";
const char* const kOrderingMsg = "NOTE:  ORDERING COST MUST BE GREATER THAN 0.";
const char* const kDaysMsg = "NOTE:  THE NUMBER OF WORKING DAYS MUST BE BETWEEN 1 AND 365.";
const char* const kDaysNote = "(250 days/year is common)";

// Rows used by several models. Each call builds a fresh MainBox whose accessor calls qv::S() every
// time it runs rather than holding a reference, so a row always reads and writes the state current
// at that moment.
FrmInventoryForm::MainBox demand() {
    return {"Annual Demand Rate (Units/Year):", nullptr, Rule::Positive, kDemandMsg,
            []() -> pf::Value& { return qv::S().inv.dblAnnualDemand; }};
}
FrmInventoryForm::MainBox ordering() {
    return {"Ordering Cost ($/Order):", nullptr, Rule::Positive, kOrderingMsg,
            []() -> pf::Value& { return qv::S().inv.dblOrderingCost; }};
}
// The only row with a note line under its box. The base gives whichever row sits at the days index
// a starting text of 250.
FrmInventoryForm::MainBox workingDays() {
    return {"Number of Working Days per Year:", kDaysNote, Rule::WorkingDays, kDaysMsg,
            []() -> pf::Value& { return qv::S().inv.dblWorkingDays; }};
}

// EOQ, planned shortages and production lot size take both optional parts. Quantity discounts
// takes only the reorder point, Q/R only the holding cost, and the single-period form neither.
constexpr int kFamily = FrmInventoryForm::kHoldingCost | FrmInventoryForm::kReorderPoint;

}  // namespace

// Rows 0..2 are demand, ordering cost and working days. The 2 passed last tells the base that row
// 2 is the working-days row, which starts at 250 and is stored as such on Save or Solve.
FrmEOQ::FrmEOQ()
    : FrmInventoryForm("frmEOQ", " Economic Order Quantity", "txtEOQ", {demand(), ordering(), workingDays()},
                       kFamily, 2) {
    // Must be the last step of each constructor: it adds the reorder-point part and the buttons
    // under everything placed so far, and sizes the dialog to fit.
    finishLayout();
}

// The backorder row is inserted at index 2, which pushes working days to index 3. That is why 3 is
// passed as the days index.
FrmPlannedShortages::FrmPlannedShortages()
    : FrmInventoryForm("frmPlannedShortages", " Planned Shortages", "txtPlannedShortages",
                       {demand(), ordering(),
                        {"Backorder Cost ($/Unit/Year):", nullptr, Rule::Positive,
                         "NOTE:  BACKORDER COST MUST BE GREATER THAN 0.",
                         []() -> pf::Value& { return qv::S().inv.dblBackorderCost; }},
                        workingDays()},
                       kFamily, 3) {
    finishLayout();
}

// ---------------------------------------------------------------- production lot size

namespace {
const char* const kRateMsg = "NOTE:  PRODUCTION RATE MUST BE GREATER THAN 0.";
}  // namespace

// Row 1 is the production rate, which the mainBox_LostFocus override checks against demand. The
// setup cost row writes the same dblOrderingCost field as the EOQ ordering cost row, so both
// models share that stored value.
FrmProductionLotSize::FrmProductionLotSize()
    : FrmInventoryForm("frmProductionLotSize", " Production Lot Size", "txtProdLot",
                       {demand(),
                        {"Annual Production Rate (Units/Year):", nullptr, Rule::Positive, kRateMsg,
                         []() -> pf::Value& { return qv::S().varProductionRate; }},
                        {"Setup Cost ($/Setup):", nullptr, Rule::Positive, "NOTE:  SETUP COST MUST BE GREATER THAN 0.",
                         []() -> pf::Value& { return qv::S().inv.dblOrderingCost; }},
                        workingDays()},
                       kFamily, 3) {
    finishLayout();
}

// Only row 1 gets its own handling. Every other row goes to the base, which checks the row's rule
// and writes the row's field.
void FrmProductionLotSize::mainBox_LostFocus(int index) {
    if (index != 1) return FrmInventoryForm::mainBox_LostFocus(index);
    qv::SharedState& s = qv::S();
    pf::TextBox& box = *mainBoxes[1];
    double rate = 0;
    // An empty box, a non-number or a rate not above 0 ends here without storing anything.
    if (!leftBox(box, Rule::Positive, kRateMsg, rate)) return;
    // The rate is kept even when it does not exceed the demand; the warning repeats
    // each time the box is left, and it stops a Save or Solve like a refusal.
    s.varProductionRate = rate;
    // Demand is taken from the stored value, not from its box, so it counts as 0 while still
    // empty. E.g. with demand 1000, a rate of 1000 gives the EQUAL warning, 800 gives the
    // insufficient one, and 1200 gives none.
    const double demandRate = s.inv.dblAnnualDemand.num();
    if (rate == demandRate) {
        qv::refuseEntry(box,
                        "The production rate and the demand rate are EQUAL.  "
                        "The production line will run continuously!!!  "
                        "The production lot size inventory model is meaningful only "
                        "if the production rate is greater than the demand rate.  "
                        "PLEASE INCREASE THE ANNUAL PRODUCTION RATE TO MORE THAN " +
                            pf::PlainNumber(demandRate) + " UNITS.",
                        "WARNING");
    } else if (rate < demandRate) {
        qv::refuseEntry(box,
                        "The production rate of " + pf::PlainNumber(rate) +
                            " units per year is insufficient to handle the demand of " + pf::PlainNumber(demandRate) +
                            " units per year!!!",
                        "WARNING!!!");
    }
}

// Marks Save as the last button pressed and clears the other two flags before running the base
// save. ShowProductionLotSizeForm reads these flags once the modal Show returns.
void FrmProductionLotSize::saveTail() {
    qv::SharedState& s = qv::S();
    s.blnSavePressed = true;
    s.blnDialogCancelled = false;
    s.blnSolvePressed = false;
    FrmInventoryForm::saveTail();
}

// Unlike the base, which unloads and solves at once, this only records the choice. Solve is set
// and Save and cancel are cleared, so the launcher acts on Solve alone after the form is gone.
void FrmProductionLotSize::solveTail() {
    qv::SharedState& s = qv::S();
    s.blnSolvePressed = true;
    s.blnSavePressed = false;
    s.blnDialogCancelled = false;
    // The launcher solves once the form has closed.
    pf::Unload(*this);
}

// The base cancel calls this with 0 when the user keeps the form open, 1 when a new problem is
// dropped (the model picker runs right after), and 2 when a stored problem's form closes. Save and
// Solve are always cleared. Branch 1 also clears the cancel flag, so the launcher does nothing
// afterwards. Branch 2 leaves it true, and the launcher then focuses the main menu.
void FrmProductionLotSize::cancelling(int branch) {
    qv::SharedState& s = qv::S();
    s.blnSavePressed = false;
    s.blnSolvePressed = false;
    if (branch == 1) s.blnDialogCancelled = false;
}

// ---------------------------------------------------------------- quantity discounts

FrmQtyDiscounts::FrmQtyDiscounts()
    : FrmInventoryForm("frmQtyDiscounts", " Quantity Discounts", "txtQtyDiscounts",
                       {demand(), ordering(),
                        {"Holding Cost as Percent of Unit Cost (0-100):", nullptr, Rule::Positive,
                         "NOTE:  THE PERCENTAGE MUST BE GREATER THAN 0.",
                         []() -> pf::Value& { return qv::S().inv.dblHoldingPercent; }},
                        workingDays()},
                       kReorderPoint, 3) {
    // The frame is first sized for all kRows rows. Row r stands at 660 + r * kCategoryStep inside
    // it, and the 60 extra closes the frame below the last row. Form_Load later takes off the
    // height of the rows not in use.
    const int height = 600 + kRows * kCategoryStep + 60;
    lookFrame(Frame1, kLeft, nextTop(), kWidth - 2 * kLeft, height, "Cost/Quantity Information");
    // Left edges of the three columns. The category number sits 360 to the right of its heading,
    // and both boxes line up under their headings.
    const int columns[3] = {240, 2160, 4200};
    lookLabel(lblCategoryHeading, columns[0], 300, 1575, "Category");
    lookLabel(lblUnitCostHeading, columns[1], 300, 1575, "Unit Cost");
    lookLabel(lblMinQtyHeading, columns[2], 300, 1935, "Minimum Quantity");
    for (int r = 0; r < kRows; ++r) {
        const int top = 660 + r * kCategoryStep;
        // Each control is an indexed array element inside Frame1, so its coordinates are relative
        // to the frame. The handlers capture r and find their box through the vector, which holds
        // it once the push_back below has run.
        auto label = std::make_unique<pf::Label>(this, "lblCategory", r, &Frame1);
        lookLabel(*label, columns[0] + 360, top, 600, std::to_string(r + 1));
        auto cost = std::make_unique<pf::TextBox>(this, "txtUnitCost", r, &Frame1);
        lookBox(*cost, columns[1], top, 1455);
        cost->GotFocus = [this, r] { qv::selectAllText(*txtUnitCost[static_cast<std::size_t>(r)]); };
        cost->LostFocus = [this, r] { txtUnitCost_LostFocus(r); };
        auto minimum = std::make_unique<pf::TextBox>(this, "txtMinQty", r, &Frame1);
        lookBox(*minimum, columns[2], top, 1455);
        minimum->GotFocus = [this, r] { qv::selectAllText(*txtMinQty[static_cast<std::size_t>(r)]); };
        minimum->LostFocus = [this, r] { txtMinQty_LostFocus(r); };
        // Only the first category starts with a minimum of 0. storeOnSaveOrSolve writes that 0 if
        // the box is never left.
        if (r == 0) minimum->Text("0");
        lblCategory.push_back(std::move(label));
        txtUnitCost.push_back(std::move(cost));
        txtMinQty.push_back(std::move(minimum));
    }
    // Moves the layout cursor past the frame with a 120 gap, so finishLayout puts the reorder
    // check box and buttons under the table.
    advance(height + 120);
    finishLayout();
}

// The number of category rows in use: intDiscountCount clamped to 0..kRows. The !(n > 0) test also
// sends a value that is not a number to 0. E.g. 3 gives 3, 0 or -2 give 0, and any count above
// kRows gives kRows.
int FrmQtyDiscounts::shownRows() const {
    const double n = qv::S().inv.intDiscountCount.num();
    if (!(n > 0)) return 0;
    return n >= kRows ? kRows : static_cast<int>(n);
}

// Hides the rows past the count before the base load fills the boxes, so only rows in use are
// seen, filled and required.
void FrmQtyDiscounts::Form_Load() {
    for (int r = shownRows(); r < kRows; ++r) {
        lblCategory[static_cast<std::size_t>(r)]->Visible(false);
        txtUnitCost[static_cast<std::size_t>(r)]->Visible(false);
        txtMinQty[static_cast<std::size_t>(r)]->Visible(false);
    }
    // The table ends under its last shown category; what lies below it moves up.
    const int band = (kRows - shownRows()) * kCategoryStep;
    // E.g. with 3 of kRows rows shown, the frame loses (kRows - 3) * kCategoryStep of height. The
    // buttons, the reorder check box and the lead-time frame move up by the same amount.
    Frame1.Height(Frame1.Height() - band);
    std::vector<pf::Control*> below = buttonRow();
    below.insert(below.end(), {chkreorderpoint.get(), frameleadtime.get()});
    qv::closeUpBand(*this, band, below);
    // The base load runs last: it chooses loadNew or loadStored and focuses the first main box
    // once the layout is final.
    FrmInventoryForm::Form_Load();
}

// The stored categories are 1-based, so category k goes to row k - 1. Rows past shownRows are left
// as built. The base then fills the main rows and the reorder part.
void FrmQtyDiscounts::loadStored() {
    qv::InventoryBlock& I = qv::S().inv;
    for (int k = 1; k <= shownRows(); ++k) {
        txtMinQty[static_cast<std::size_t>(k - 1)]->Text(QVInvent::BoxText(I.dblCategoryMinQuantities(k)));
        txtUnitCost[static_cast<std::size_t>(k - 1)]->Text(QVInvent::BoxText(I.dblCategoryUnitCosts(k)));
    }
    FrmInventoryForm::loadStored();
}

// The row index is 0-based while the category arrays start at 1, so row 0 writes category 1.
void FrmQtyDiscounts::txtUnitCost_LostFocus(int index) {
    double v = 0;
    if (leftBox(*txtUnitCost[static_cast<std::size_t>(index)], Rule::Positive,
                "NOTE:  THE COST PER UNIT MUST BE GREATER THAN 0.", v))
        qv::S().inv.dblCategoryUnitCosts(index + 1) = v;
}

// Minimum quantities go through QVInvent::AcceptsCheckedEntry instead of a fixed rule. An empty
// box, or a non-number already reported, stops here without a second message.
void FrmQtyDiscounts::txtMinQty_LostFocus(int index) {
    pf::TextBox& box = *txtMinQty[static_cast<std::size_t>(index)];
    const std::string text = box.Text();
    if (text.empty() || qv::refusedAsDataNumber(box)) return;
    qv::SharedState& s = qv::S();
    double v = 0;
    if (QVInvent::AcceptsCheckedEntry(s, text, v))
        s.inv.dblCategoryMinQuantities(index + 1) = v;
    else
        qv::refuseEntry(box, "NOTE:  THE MINIMUM QUANTITY MUST BE AT LEAST 0.");
}

// The order here is the order the empty check visits the boxes: main rows, then the lead time when
// it is asked for, then each shown category's cost and minimum.
std::vector<pf::TextBox*> FrmQtyDiscounts::requiredBoxes() {
    std::vector<pf::TextBox*> out;
    requireMainBoxes(out);
    requireLeadTime(out);
    // Every shown category needs both values: the solver divides by each unit cost.
    for (int r = 0; r < shownRows(); ++r) {
        out.push_back(txtUnitCost[static_cast<std::size_t>(r)].get());
        out.push_back(txtMinQty[static_cast<std::size_t>(r)].get());
    }
    return out;
}

void FrmQtyDiscounts::storeOnSaveOrSolve() {
    FrmInventoryForm::storeOnSaveOrSolve();
    // The first minimum shows 0 from construction, but its LostFocus stores nothing unless the box
    // is left, so a 0 still standing there is written here. Any other text stands as LostFocus
    // stored it.
    if (txtMinQty[0]->Text() == "0") qv::S().inv.dblCategoryMinQuantities(1) = 0;
}

// ---------------------------------------------------------------- order quantity-reorder point

namespace {
const char* const kProbabilityLabel = "Probability of a Stockout:";
const char* const kProbabilityLoadLabel = "Probability of a Stockout";
const char* const kStockoutsLabel = "Allowable Number of Stockouts per Year:";
}  // namespace

// Rows 0..2 are demand, ordering cost and working days (index 2 starts at 250). Only the
// holding-cost part is added, so there is no lead-time box. Its required boxes add the
// distribution and service-level entries instead.
FrmQR_Prob::FrmQR_Prob()
    : FrmInventoryForm("frmQR_Prob", " Q/R with Probabilistic Demand", "txtQR_Prob",
                       {demand(), ordering(), workingDays()}, kHoldingCost, 2) {
    // Positions inside frmNormalDemand and frmService are relative to their frame. That is why the
    // boxes use kBoxLeft - kLeft: it keeps them in line with the main boxes outside.
    lookLabel(lblnormaldemand, kLeft, nextTop(), kWidth - 2 * kLeft, "Normal Distribution of Demand During Leadtime:");
    advance(360);
    lookFrame(frmNormalDemand, kLeft, nextTop(), kWidth - 2 * kLeft, 915, "");
    lookLabel(lblMean, 120, 180, kBoxLeft - kLeft - 240, "Mean:");
    lookBox(txtMean, kBoxLeft - kLeft, 180);
    lookLabel(lblStdDev, 120, 540, kBoxLeft - kLeft - 240, "Standard Deviation:");
    lookBox(txtStdDev, kBoxLeft - kLeft, 540);
    advance(915 + 120);
    // The list reaches left of the boxes, far enough to show its longer entry whole.
    const int serviceLeft = kBoxLeft - 960;
    lookLabel(lblService, kLeft, nextTop(), serviceLeft - kLeft - 120, "Service Level Method:");
    lookCombo(comboService, serviceLeft, nextTop(), kBoxLeft + kBoxWidth - serviceLeft);
    advance(kRowStep);
    lookFrame(frmService, kLeft, nextTop(), kWidth - 2 * kLeft, 555, "");
    // The caption starts empty. loadNew, loadStored and comboService_Click set it to the chosen
    // service measure.
    lookLabel(lblServiceType, 120, 180, kBoxLeft - kLeft - 240, "");
    lookBox(txtStockout, kBoxLeft - kLeft, 180);
    advance(555 + 120);
    comboService.Click = [this] { comboService_Click(); };
    // Each of the three boxes selects its whole text on focus, as the main boxes do.
    for (pf::TextBox* t : {&txtMean, &txtStdDev, &txtStockout}) t->GotFocus = [t] { qv::selectAllText(*t); };
    txtMean.LostFocus = [this] { txtMean_LostFocus(); };
    txtStdDev.LostFocus = [this] { txtStdDev_LostFocus(); };
    txtStockout.LostFocus = [this] { txtStockout_LostFocus(); };
    finishLayout();
}

// The item order is relied on elsewhere: index 0 is the stockout probability (method 2) and index
// 1 the stockouts per year (method 1).
void FrmQR_Prob::fillServiceList() {
    comboService.Clear();
    comboService.AddItem("Prob. of a Stockout");
    comboService.AddItem("Number of Stockouts");
}

// A new problem starts on the probability measure, and its method number is stored at once.
void FrmQR_Prob::loadNew() {
    fillServiceList();
    comboService.ListIndex(0);
    qv::S().inv.intServiceLevelMethod = 2;
    lblServiceType.Caption(kProbabilityLoadLabel);
}

// The list is filled first so ListIndex has items. The base then loads the main rows and the
// holding cost. Method 1 selects stockouts per year; any other value, including 0 while empty,
// selects the probability.
void FrmQR_Prob::loadStored() {
    fillServiceList();
    FrmInventoryForm::loadStored();
    qv::InventoryBlock& I = qv::S().inv;
    txtMean.Text(QVInvent::BoxText(I.dblDemandMean));
    txtStdDev.Text(QVInvent::BoxText(I.dblDemandStdDev));
    if (I.intServiceLevelMethod.num() == 1) {
        comboService.ListIndex(1);
        lblServiceType.Caption(kStockoutsLabel);
        txtStockout.Text(QVInvent::BoxText(I.dblStockoutsPerYear));
    } else {
        comboService.ListIndex(0);
        lblServiceType.Caption(kProbabilityLoadLabel);
        txtStockout.Text(QVInvent::BoxText(I.dblStockoutProbability));
    }
}

// The method is chosen by item text, not index. Clearing the stockout box keeps a value meant for
// the other measure from standing under the new caption, and Save then asks for a fresh entry.
void FrmQR_Prob::comboService_Click() {
    qv::InventoryBlock& I = qv::S().inv;
    if (comboService.Text() == "Prob. of a Stockout") {
        I.intServiceLevelMethod = 2;
        lblServiceType.Caption(kProbabilityLabel);
    } else {
        I.intServiceLevelMethod = 1;
        lblServiceType.Caption(kStockoutsLabel);
    }
    txtStockout.Text("");
}

// Works like leftBox but without its early return on empty text. An empty box goes to
// QVInvent::Accepts, and if that does not accept it, the box is refused with the message.
bool FrmQR_Prob::leftValueBox(pf::TextBox& box, QVInvent::EntryRule rule, const char* message, double& value) {
    if (qv::refusedAsDataNumber(box)) return false;
    if (QVInvent::Accepts(rule, box.Text(), value)) return true;
    qv::refuseEntry(box, message);
    return false;
}

void FrmQR_Prob::txtMean_LostFocus() {
    double v = 0;
    if (leftValueBox(txtMean, Rule::AtLeastZero, "NOTE:  THE MEAN DEMAND MUST BE AT LEAST 0 UNITS.", v))
        qv::S().inv.dblDemandMean = v;
}

void FrmQR_Prob::txtStdDev_LostFocus() {
    double v = 0;
    if (leftValueBox(txtStdDev, Rule::AtLeastZero, "NOTE:  THE STANDARD DEVIATION MUST BE AT LEAST 0.", v))
        qv::S().inv.dblDemandStdDev = v;
}

// The rule, message and destination all follow the list's current text, so the same box stores
// either dblStockoutProbability or dblStockoutsPerYear.
void FrmQR_Prob::txtStockout_LostFocus() {
    qv::InventoryBlock& I = qv::S().inv;
    double v = 0;
    if (comboService.Text() == "Prob. of a Stockout") {
        if (leftValueBox(txtStockout, Rule::Probability,
                         "NOTE:  IN THIS INVENTORY MODEL, THE PROBABILITY OF A STOCKOUT MUST BE BETWEEN .00 AND .50.", v))
            I.dblStockoutProbability = v;
    } else if (leftValueBox(txtStockout, Rule::AtLeastZero, "NOTE:  THE NUMBER OF STOCKOUTS MUST BE AT LEAST 0.", v)) {
        I.dblStockoutsPerYear = v;
    }
}

// The mean, standard deviation and stockout entry are always required. The holding-cost boxes come
// last, with the unit cost only in percent mode.
std::vector<pf::TextBox*> FrmQR_Prob::requiredBoxes() {
    std::vector<pf::TextBox*> out;
    requireMainBoxes(out);
    out.push_back(&txtMean);
    out.push_back(&txtStdDev);
    out.push_back(&txtStockout);
    requireHoldingCost(out);
    return out;
}

// ---------------------------------------------------------------- single period

FrmOnePeriodProb::FrmOnePeriodProb()
    : FrmInventoryForm("frmOnePeriodProb", " Single Period / Probabilistic Demand", "txtOnePeriodProb",
                       {{"Per Unit Cost of Overestimating Demand:", nullptr, Rule::Positive,
                         "THE COST OF OVERESTIMATING DEMAND MUST BE GREATER THAN 0.",
                         []() -> pf::Value& { return qv::S().inv.dblOrderingCost; }},
                        {"Per Unit Cost of Underestimating Demand:", nullptr, Rule::Positive,
                         "THE COST OF UNDERESTIMATING DEMAND MUST BE GREATER THAN 0.", nullptr}},
                       0, -1) {
    // The overestimating cost is kept in dblOrderingCost. The underestimating row has a null
    // accessor, so its storing is left to the mainBox_LostFocus override. Parts 0 and days index
    // -1 mean no holding cost, no reorder point and no 250 default.
    lookLabel(lblDistribution, kLeft, nextTop(), kBoxLeft - kLeft - 120, "Probability Distribution for Demand:");
    lookCombo(comboDistribution, kBoxLeft, nextTop(), kBoxWidth);
    advance(kRowStep);
    // One frame serves both distributions: its two rows start with the uniform captions, and the
    // list switches them to mean and standard deviation.
    lookFrame(frameholdingcostmethod, kLeft, nextTop(), kWidth - 2 * kLeft, 915, "");
    lookLabel(lblSmallValue, 120, 180, kBoxLeft - kLeft - 240, "Smallest Value:");
    lookBox(txtSmallValue, kBoxLeft - kLeft, 180);
    lookLabel(lblLargeValue, 120, 540, kBoxLeft - kLeft - 240, "Largest Value:");
    lookBox(txtLargeValue, kBoxLeft - kLeft, 540);
    advance(915 + 120);
    comboDistribution.Click = [this] { comboDistribution_Click(); };
    for (pf::TextBox* t : {&txtSmallValue, &txtLargeValue}) t->GotFocus = [t] { qv::selectAllText(*t); };
    txtSmallValue.LostFocus = [this] { txtSmallValue_LostFocus(); };
    txtLargeValue.LostFocus = [this] { txtLargeValue_LostFocus(); };
    finishLayout();
}

// Index 0 is Uniform (distribution 1) and index 1 is Normal (distribution 2), as loadStored
// assumes.
void FrmOnePeriodProb::fillDistributionList() {
    comboDistribution.Clear();
    comboDistribution.AddItem("Uniform");
    comboDistribution.AddItem("Normal");
}

// A new problem starts on Uniform, whose captions the constructor has already set.
void FrmOnePeriodProb::loadNew() {
    fillDistributionList();
    comboDistribution.ListIndex(0);
}

// The base is not called here, because row 1 has no accessor. Both rows are filled here, the
// second through pf::EntryNumber from dblCostPerUnit. Distribution 1 shows the uniform bounds. Any
// other value switches to the normal captions and shows the mean and deviation fields that the Q/R
// model also uses.
void FrmOnePeriodProb::loadStored() {
    fillDistributionList();
    qv::SharedState& s = qv::S();
    mainBoxes[0]->Text(QVInvent::BoxText(s.inv.dblOrderingCost));
    mainBoxes[1]->Text(pf::EntryNumber(s.dblCostPerUnit));
    if (s.varDemandDistribution.num() == 1) {
        comboDistribution.ListIndex(0);
        txtSmallValue.Text(QVInvent::BoxText(s.varUniformLow));
        txtLargeValue.Text(QVInvent::BoxText(s.varUniformHigh));
    } else {
        comboDistribution.ListIndex(1);
        lblSmallValue.Caption("Mean:");
        lblLargeValue.Caption("Standard Deviation:");
        txtSmallValue.Text(QVInvent::BoxText(s.inv.dblDemandMean));
        txtLargeValue.Text(QVInvent::BoxText(s.inv.dblDemandStdDev));
    }
}

// Row 1 is checked against its own rule and message and stored in dblCostPerUnit. Row 0 goes
// through the base with its accessor.
void FrmOnePeriodProb::mainBox_LostFocus(int index) {
    if (index != 1) return FrmInventoryForm::mainBox_LostFocus(index);
    double v = 0;
    if (leftBox(*mainBoxes[1], Rule::Positive, boxes_[1].message, v)) qv::S().dblCostPerUnit = v;
}

// Clearing both boxes drops entries meant for the other distribution. Values already stored stay
// until new entries replace them.
void FrmOnePeriodProb::comboDistribution_Click() {
    qv::SharedState& s = qv::S();
    if (comboDistribution.Text() == "Uniform") {
        s.varDemandDistribution = 1;
        lblLargeValue.Caption("Largest Value:");
        lblSmallValue.Caption("Smallest Value:");
    } else {
        s.varDemandDistribution = 2;
        lblSmallValue.Caption("Mean:");
        lblLargeValue.Caption("Standard Deviation:");
    }
    txtSmallValue.Text("");
    txtLargeValue.Text("");
}

// The distribution boxes store their value before they judge it: a refused value
// stays stored until a later entry replaces it (the solver refuses it).
void FrmOnePeriodProb::txtSmallValue_LostFocus() {
    // Empty text, or a non-number already reported, ends here. Text that BoxValue cannot read is
    // refused without storing.
    const std::string text = txtSmallValue.Text();
    if (text.empty() || qv::refusedAsDataNumber(txtSmallValue)) return;
    qv::SharedState& s = qv::S();
    // Uniform writes the lower bound; normal writes the mean.
    const bool uniform = s.varDemandDistribution.num() == 1;
    const char* message = uniform ? "NOTE:  THE LOWEST VALUE MUST BE AT LEAST 0." : "NOTE:  THE MEAN DEMAND MUST BE AT LEAST 0.";
    double v = 0;
    if (!QVInvent::BoxValue(text, v)) return qv::refuseEntry(txtSmallValue, message);
    (uniform ? s.varUniformLow : s.inv.dblDemandMean) = v;
    // The value is already stored when the message shows. E.g. -5 in normal mode sets
    // dblDemandMean to -5 and is then refused.
    if (v < 0) qv::refuseEntry(txtSmallValue, message);
}

void FrmOnePeriodProb::txtLargeValue_LostFocus() {
    const std::string text = txtLargeValue.Text();
    if (text.empty() || qv::refusedAsDataNumber(txtLargeValue)) return;
    qv::SharedState& s = qv::S();
    double v = 0;
    if (s.varDemandDistribution.num() == 1) {
        // Compared with the smallest value as its box stands (0 while it is empty).
        double low = 0;
        if (!QVInvent::BoxValue(txtSmallValue.Text(), low)) low = 0;
        // E.g. smallest 10 and largest 4: 4 is stored in varUniformHigh, then refused with a
        // message asking for at least 10 units.
        const std::string message = "NOTE:  THE HIGHEST VALUE MUST BE AT LEAST " + pf::PlainNumber(low) + " UNITS.";
        if (!QVInvent::BoxValue(text, v)) return qv::refuseEntry(txtLargeValue, message);
        s.varUniformHigh = v;
        if (v < low) qv::refuseEntry(txtLargeValue, message);
    } else {
        // Normal mode handles the standard deviation like the smallest value: store first, then
        // refuse anything below 0.
        const char* message = "NOTE:  THE STANDARD DEVIATION MUST BE AT LEAST 0.";
        if (!QVInvent::BoxValue(text, v)) return qv::refuseEntry(txtLargeValue, message);
        s.inv.dblDemandStdDev = v;
        if (v < 0) qv::refuseEntry(txtLargeValue, message);
    }
}

// Only the main rows and the two distribution values are demanded; this form has no holding-cost
// or lead-time boxes.
std::vector<pf::TextBox*> FrmOnePeriodProb::requiredBoxes() {
    std::vector<pf::TextBox*> out;
    requireMainBoxes(out);
    out.push_back(&txtSmallValue);
    out.push_back(&txtLargeValue);
    return out;
}
