#pragma once

#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"
#include "documents/family/document_editor.h"
#include "planning/costing_scope.h"

// The cost centre as a member of the document family: the header maliyetyerleri keyed by company, period and
// code, its overhead lines maliyettakivimidetay numbered by SIRA within the cost centre. A cost centre moves
// no stock and posts nothing; its code is the window's once left, and only "Kaydet" writes it whole.
namespace zitra::planning {

documents::DocumentProfile costCentreProfile();

// The header's fields refused before anything is written: the code, the name and a complete calendar; empty
// when the cost centre may be saved.
QString costCentreHeaderRefusal(const QVariantMap& header);
// The same refusal with the header field the user is sent to; both empty when nothing is missing.
struct CostCentreHeaderGap {
    QString message;
    QString column;
};
CostCentreHeaderGap costCentreHeaderGap(const QVariantMap& header);

// A stored cost centre: the header and its lines by SIRA.
struct CostCentre {
    QVariantMap header;
    std::vector<QVariantMap> lines;
};
std::optional<CostCentre> findCostCentre(db::Database& db, const CostingScope& scope, double code);

class CostCentreEditor : public documents::DocumentEditor {
  public:
    CostCentreEditor(db::Database& db, documents::EditorLogin login);

    CostingScope scope() const;

    void slipNew(bool reserve = true) override;
    // The code was left: the stored cost centre of the code opens, else the code is the window's from now on.
    KeyReservation codeLeft(double code);

    // A cost centre given whole, as a screen shows it, taken in: the header's fields and the lines
    // (GENELGIDERKODU, TUTAR, DOVIZTUTAR, DOVIZTURU, DOVIZKURU; SIRA as loaded, none for a new line). A
    // stored line no longer given is deleted by the save, unless a costing run spread it. Returns each given
    // line's SIRA (0 for a line without a code): a new line keeps its number through a refused save and the
    // next.
    std::vector<double> take(const QVariantMap& header, const std::vector<QVariantMap>& lines);

    // The production receipt lines of the calendar's range, for reference.
    std::vector<QVariantMap> viewGridRows(std::size_t grid) const override;

    // The lines are entered under a complete header only.
    std::optional<Refusal> lineEntryRefusal() const override;
    // A line a costing run spread is the run's: it takes no typing.
    bool lineTakesNoChange(int row) const override;
    LineResult lineLookupCell(int row, const QString& column) override;
    // Before the window's save: a line without an overhead code is no line of the cost centre (a stored one
    // whose code was emptied is deleted with the save); a spread line stays.
    void dropLinesWithoutCode();
    // The line goes from the window, a stored one with the next save; a spread line stays.
    void takeAwayLine(int row);
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    std::optional<Refusal> saveSideWrites(const documents::DocRow& header,
                                          const std::vector<documents::DocRow>& lines,
                                          const std::vector<documents::DocRow>& storedLines) override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;
};

}  // namespace zitra::planning
