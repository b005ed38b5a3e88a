#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::labour {

inline constexpr const char* kTimeSheetClass = "Tpuantajgirisi";

// "Yevmiye Fişi" as a member of the document-editor family: its declaration.
documents::DocumentProfile timeSheetProfile();

// The day's work of the firm's own workers: one line per worker and kind of work, each credited to the
// worker's account with its amount.
class TimeSheetEditor : public documents::DocumentEditor {
  public:
    TimeSheetEditor(db::Database& db, documents::EditorLogin login);

    // A sheet has no header account: the account a caller names (a listed line's worker) is not the header's.
    bool openExisting(double documentNumber, double account) override;
    // "İşlem Kodu" finished: the kind-of-work defaults (a code not on file puts the previous one back).
    LineResult lineLookupCode(int row) override;
    // "P.Kodu" finished: the worker's defaults; the day, hour and wage cells work the amount out; a typed
    // amount gives the daily wage; "İşlem Türü" is not typed into.
    LineResult lineLookupCell(int row, const QString& column) override;
    // A kind of work picked from the wage-type picker (its KODU, BARKODU, ADI, BIRIM, URETICIKODU).
    LineResult fillKind(int row, const QVariantMap& card);
    // "Tüm Personeli Aktar": every active worker with a daily wage, after the last line (a blank last line
    // takes the first). Returns the number of workers brought in.
    int bringInAllPersonnel();

    std::optional<Refusal> lineEntryRefusal() const override;
    std::optional<Refusal> saveRefusal(const std::vector<documents::DocRow>& lines) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;

  private:
    // The worker's wages, kind "1", one day.
    void workerDefaults(documents::DocRow& line, const QVariantMap& worker) const;
    // TUTAR = days x daily wage + hours x hourly wage, then the discounts, taxes and totals.
    void arithmetic(documents::DocRow& line) const;
    void lineFigures(documents::DocRow& line) const;
    std::optional<QVariantMap> wageCard(const QString& code) const;
    LineResult finished(int row);
};

}  // namespace zitra::labour
