#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "documents/family/document_editor.h"
#include "documents/family/document_profile.h"

namespace zitra::labour {

inline constexpr const char* kDailyWageClass = "Tyevmiyegirisi";

// The kinds of work of a foreman's slip, as the drop-down offers and the lines store them.
inline constexpr const char* kMaleDays = "ERKEK  PERSONEL GÜN";
inline constexpr const char* kFemaleDays = "BAYAN PERSONEL  GÜN ";
inline constexpr const char* kOvertimeHours = "MESAİ SAAT";
inline constexpr const char* kService = "SERVİS";
inline constexpr const char* kForemanDay = "ÇAVUŞ";
inline constexpr const char* kWorkerDays = "İŞÇİ";

// "Çavuş Yevmiye Girişi" as a member of the document-editor family: its declaration.
documents::DocumentProfile dailyWageProfile();

// The region whose service fee the crew's transport is charged at: the one the foreman's weighed intake of
// the day came most from (summed gross weight; ties: the lower region code). None without intake that day.
struct ServiceRegion {
    double code = 0;
    QString name;
    double fee = 0;
};
std::optional<ServiceRegion> dayServiceRegion(db::Database& db, const QString& company, const QDate& day,
                                              double foreman);

// A foreman's day: lines of worker days, overtime hours, the foreman's own day and the crew's transport,
// credited to the foreman as one movement.
class DailyWageEditor : public documents::DocumentEditor {
  public:
    DailyWageEditor(db::Database& db, documents::EditorLogin login);

    // A finished cell: the kind proposes the foreman's rate for a wage below 1; count or wage give the
    // amount, a typed amount gives the wage.
    LineResult lineLookupCode(int row) override;
    LineResult lineLookupCell(int row, const QString& column) override;
    // The service line takes the fee and name of the foreman's region of the day: the slip's own "SERVİS"
    // line, appended when it has none. Returns its row.
    int applyServiceFee();

    // The message for a document number another slip of the company, saved at least once, carries; none
    // when the number is free.
    std::optional<QString> usedDocumentNumber(double number) const;
    double proposedDocumentNumber() const;

    void saveHeader(documents::DocRow& header, const documents::DocRow& before, int lineCount) const override;
    void saveLine(documents::DocRow& line, const documents::DocRow& header) const override;

  protected:
    void headerDefaults(documents::DocRow& header) const override;
    void lineDefaults(documents::DocRow& line) const override;

  private:
    // The foreman's rate for the kind (none for a kind without one).
    std::optional<double> cardRate(const QString& kind) const;
    void amounts(documents::DocRow& line) const;
};

}  // namespace zitra::labour
