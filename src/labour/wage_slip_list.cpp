/*
 * Declares and registers a list that shows the lines of two document types, 300 and 350, side by
 * side for a date range. The declaration holds the query, the columns, the sums, the new documents
 * on offer and the editor for each kind of line. It is built twice, once when the editors are
 * declared at registration and once for each window opened, so it must not depend on a window.
 * Each type is tied to one editor class and one refresh flag, used alike for new and existing
 * documents.
 */
#include "labour/wage_slip_list.h"

#include "browse/browse_list_form.h"
#include "documents/family/document_list.h"
#include "format/masks.h"
#include "labour/daily_wage_slip.h"
#include "labour/time_sheet.h"
#include "session/form_registry.h"

namespace zitra::labour {

namespace {

// Keeps year and month and sets the day to 1: 17 March gives 1 March, and the first of a month
// gives itself.
QDate firstOfMonth(const QDate& today) {
    return QDate(today.year(), today.month(), 1);
}

browse::BrowseListDeclaration wageSlipList() {
    browse::BrowseListDeclaration list;
    list.className = QString::fromLatin1(kWageSlipListClass);
    list.opening = session::Opening::Maximised;
    list.caption = QStringLiteral("Yevmiye Fişleri");
    // The lines of both documents, each on its own account.
    list.rowsStatement = QStringLiteral(
        "SELECT * FROM stkdet WHERE SIRKOD = ? AND FISTAR BETWEEN ? AND ? AND FISTUR IN (300, 350) "
        "AND FIRKOD > 0 ORDER BY FISTAR, FISNO, SIRA");
    // A reference to the shared mask, used for the TUTAR column and its sum so that both are
    // formatted alike.
    const QString& amount = format::kAmountMask;
    list.columns = {{"FISNO", QStringLiteral("İşlem No"), {}},
                    {"FISTAR", QStringLiteral("Tarih"), {}},
                    {"TGKODU", QStringLiteral("Proje Kodu"), {}},
                    {"FATNO", QStringLiteral("Belge No"), {}},
                    {"FIRKOD", QStringLiteral("Cari Kodu"), {}},
                    {"FIRMAADI", QStringLiteral("Cari Hesap Ünvanı"), {}},
                    {"MIKTAR", QStringLiteral("Yemniye"), {}},
                    {"PARCASAYIS", QStringLiteral("Mesai/Saat"), {}},
                    {"TUTAR", QStringLiteral("Tutar"), amount},
                    {"ACIKLAMA", QStringLiteral("Açıklama"), {}},
                    {"USER", QStringLiteral("Kullanıcı"), {}},
                    {"FISTUR", {}, {}, true},
                    {"OZELKODU", {}, {}, true}};
    list.sums = {{QStringLiteral("TUTAR"), browse::SummaryCell::Kind::Sum, amount},
                 {QStringLiteral("MIKTAR"), browse::SummaryCell::Kind::Sum, {}},
                 {QStringLiteral("FISNO"), browse::SummaryCell::Kind::Count, {}},
                 {QStringLiteral("PARCASAYIS"), browse::SummaryCell::Kind::Sum, {}}};
    const QString sheets = QString::fromLatin1(kTimeSheetClass);
    const QString slips = QString::fromLatin1(kDailyWageClass);
    // These are pointers to members, not values: they name which flag of the session's record
    // belongs to an editor, without needing a session while the declaration is built.
    const auto sheetsFlag = &session::TSirketBilgileri::LabourSlipListRefresh;
    const auto slipsFlag = &session::TSirketBilgileri::DailyWageListRefresh;
    // caption, editor, type, source, passes FISNO, passes FIRKOD, flag, object name
    list.newDocuments = {{QStringLiteral("Yevmiye Fişi Toplu"), sheets, 350, std::nullopt, false, false,
                          sheetsFlag, QStringLiteral("YevmiyeFisiToplu")},
                         {QStringLiteral("Yevmiye Giriş Fişi Tek"), slips, 300, std::nullopt, false, false,
                          slipsFlag, QStringLiteral("YevmiyeGirisFisiTek")}};
    // A time sheet numbers its lines in OZELKODU; a foreman's slip leaves it empty.
    const auto lineNumber = [](const QVariantMap& row) {
        // A missing, null or non-numeric value converts to 0, so such a line falls on the slip
        // side of the tests below.
        return row.value(QStringLiteral("OZELKODU")).toDouble();
    };
    // Each entry joins a document type with a test on the line number. An OZELKODU of 3 passes the
    // test for 350, an empty one counts as 0 and passes that for 300. The lambdas copy lineNumber,
    // since they outlive this function inside the returned declaration.
    list.editors = {
        {300, slips, slipsFlag, [lineNumber](const QVariantMap& row) { return lineNumber(row) < 1; }},
        {350, sheets, sheetsFlag, [lineNumber](const QVariantMap& row) { return lineNumber(row) > 0; }},
    };
    list.exportName = QStringLiteral("Yevmiye Fişleri");
    // The function itself is handed over, not a date, so the first day can be worked out from the
    // date it is given when called.
    list.firstDate = firstOfMonth;
    return list;
}

// Being a DocumentList as well lets code that knows only that interface have the rows read again;
// refreshRows passes the call to the browse form's refresh.
class WageSlipList : public browse::BrowseListForm, public documents::DocumentList {
  public:
    explicit WageSlipList(session::FormContext& ctx) : BrowseListForm(ctx, wageSlipList()) {}
    void refreshRows() override { refresh(); }
};

}  // namespace

void registerWageSlipList(session::FormRegistry& registry) {
    browse::declareListEditors(registry, wageSlipList());
    registry.registerForm(QString::fromLatin1(kWageSlipListClass),
                          [](session::FormContext& ctx) -> QWidget* { return new WageSlipList(ctx); });
}

}  // namespace zitra::labour
