#pragma once

#include "documents/family/document_editor.h"
#include "session/clock.h"

namespace zitra::planning {

inline constexpr const char* kRequestEditorClass = "Ttalepgirisfisi";
inline constexpr const char* kPlanEditorClass = "Turetimplani";
inline constexpr double kRequestType = 219;

// The two slips of one editor: a material request (talepfis / talepdetay) and a production plan
// (uretimplanlamafis / uretimplanlamadetay).
enum class SlipKind { Request, Plan };

documents::DocumentProfile requestSlipProfile(SlipKind kind);

// A request or plan slip of a workplace, section and department: no account, no stock, no ledger. The request
// keeps each line's supplied and remaining quantity and its status from its lines; the plan checks each
// line's amount and takes its status from its first line.
class RequestSlipEditor : public documents::DocumentEditor {
  public:
    RequestSlipEditor(db::Database& db, SlipKind kind, documents::EditorLogin login);

    SlipKind kind() const { return kind_; }
    // The program's clock, which a new request's time "Saat" is taken from (the workstation's time without
    // it).
    void setClock(const session::Clock* clock) { clock_ = clock; }
    // A request saved by the command "Kaydet" while it reads "not approved" keeps that status for good; a
    // save answering the window's closing or switching question is not the command and marks nothing.
    void setMarksNotApproved(bool marks) { marksNotApproved_ = marks; }
    // Whether a slip of this number is stored for the company.
    bool storedSlip(double number) const;
    void slipNew(bool reserve = true) override;
    // A slip has no header discount and no expenses: a stored slip whose header holds them (written by
    // another program) is reckoned and saved without them.
    bool openExisting(double documentNumber, double account) override;
    // Lines are entered only with a number and a department: the fulfilment finds a line by its department.
    std::optional<Refusal> lineEntryRefusal() const override;
    // A changed requested or supplied quantity shows the remaining quantity at once.
    LineResult lineLookupCell(int row, const QString& column) override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
    // The request's supplied quantities belong to the fulfilment window: a line whose supplied quantity this
    // window did not change keeps the stored one, and the status follows what is stored.
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;
    void printBalances(documents::DocRow& header, double grandTotal) const override;
    // Another unit of the item: the card's purchase price times the unit's multiplier, and the line computed
    // again at once (its amount never waits for another key).
    void changeLineUnit(int row, const documents::UnitChoice& choice) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;

  private:
    SlipKind kind_;
    bool marksNotApproved_ = true;
    const session::Clock* clock_ = nullptr;
};

}  // namespace zitra::planning
