/*
 * Builds one StatementForm for each of six statutory listings and ties it to a
 * StatementDeclaration that says how its amounts are added up. The builders stack: the comparison
 * declaration is the base, the single-period one changes its variant, and the profit and loss one
 * adds a stored second level and a closing step. On the form side, statutoryForm fills the shared
 * titles and boxes, and the caller adds the declaration and the columns. Each public function
 * keeps both objects as local statics, built on its first call and handed out by reference
 * afterwards. The form keeps a pointer to its declaration, so the declaration has to live as long
 * as the form does.
 */
#include "accounting/statutory_statements.h"

#include "accounting/profit_and_loss.h"
#include "format/masks.h"
#include "text/source_text.h"

namespace zitra::accounting {

namespace {

using text::s;

// Every line takes account amounts and group totals; sections 1 and 2 or 4 add into the lines marked 2
// and 3.
StatementDeclaration comparisonStatement(const char* lines, const char* groups) {
    StatementDeclaration d;
    d.templateTable = QString::fromLatin1(lines);
    // The one side has an empty section list, which stands for every line. accountSections is left
    // empty for the same reason.
    d.sides = {{QString::fromLatin1(groups), {}}};
    d.firstTotal = {1};
    d.secondTotal = {2, 4};
    return d;
}

// Starts from the comparison declaration, so the tables and the sections of both grand totals are
// set in one place. A change to the totals there reaches the single-period statements too.
StatementDeclaration singlePeriodStatement(const char* lines, const char* groups) {
    StatementDeclaration d = comparisonStatement(lines, groups);
    d.variant = StatementVariant::SinglePeriod;
    return d;
}

// The date is ignored, but the parameter has to stay: the function is stored in startEntry and
// endEntry, which take a function of this shape. Entries count from zero, so 9 is the tenth.
int tenthEntry(const QDate&) {
    return 9;
}

// The titles every statement but the balance sheet shares, both month boxes on the tenth entry.
StatementForm statutoryForm(const char* className, const char* caption, const char* templateFile,
                            const char* waitingText) {
    // The statement pointer and the columns are not set here. A caller must fill both before it
    // hands the form out.
    StatementForm f;
    f.className = className;
    f.caption = caption;
    f.titleTable = "karzararaporbasligi";
    f.groupTitle = "tablobasligi";
    f.templateFile = s(templateFile);
    f.waitingText = s(waitingText);
    f.startEntry = tenthEntry;
    f.endEntry = tenthEntry;
    f.titleBoxes = reportTitleBoxes();
    return f;
}

// The caption goes through s() because it holds Turkish letters. The field name is read as Latin-1
// and so has to stay plain ASCII.
browse::BrowseColumn amountColumn(const char* field, const char* caption, bool hidden = false) {
    return {QString::fromLatin1(field), s(caption), format::kAmountMask, hidden};
}

// The field name doubles as the caption, since a hidden column shows no heading, and the mask is
// left empty.
browse::BrowseColumn hiddenColumn(const char* field) {
    return {QString::fromLatin1(field), QString::fromLatin1(field), {}, true};
}

// The caption and the six amounts, the account codes hidden (the cash flow statement's second code too).
QList<browse::BrowseColumn> sixAmountColumns(bool secondAccount) {
    // The order here is the column order. Without the second account GECMIS_1 stands at index 2 of
    // nine columns; with it, S_MUH_KODU comes in before the amounts and GECMIS_1 moves to index 3
    // of ten.
    QList<browse::BrowseColumn> columns{{s("ACIKLAMA"), s("Açıklama"), {}}, hiddenColumn("B_MUH_KODU")};
    if (secondAccount)
        columns << hiddenColumn("S_MUH_KODU");
    for (const char* field : {"GECMIS_1", "GECMIS_2", "GECMIS_3"})
        columns << amountColumn(field, "Önceki Dönem");
    for (const char* field : {"CAR_DONEM1", "CAR_DONEM2", "CAR_DONEM3"})
        columns << amountColumn(field, "Cari  Dönem");
    return columns << hiddenColumn("ISARET");
}

// The three returns show the caption and the opening-voucher column; the rest stays for the export and the
// template.
QList<browse::BrowseColumn> returnColumns() {
    // Of the eight columns two are shown, ACIKLAMA and GECMIS_1. Unlike sixAmountColumns, the list
    // has no account code column.
    return {{s("ACIKLAMA"), s("Açıklama"), {}},
            amountColumn("GECMIS_1", "Toplam"),
            amountColumn("GECMIS_2", "Önceki Dönem", true),
            amountColumn("GECMIS_3", "Önceki Dönem", true),
            amountColumn("CAR_DONEM1", "Cari  Dönem", true),
            amountColumn("CAR_DONEM2", "Cari  Dönem", true),
            amountColumn("CAR_DONEM3", "Cari  Dönem", true),
            hiddenColumn("ISARET")};
}

// The form stores the address of `statement`, so the argument must outlive the form. The callers
// pass a function-local static; a temporary would also compile and leave the pointer dangling.
StatementForm returnForm(const StatementDeclaration& statement, const char* className, const char* caption,
                         const char* templateFile, const char* waitingText) {
    StatementForm f = statutoryForm(className, caption, templateFile, waitingText);
    f.statement = &statement;
    f.columns = returnColumns();
    return f;
}

}  // namespace

const StatementForm& cashFlowForm() {
    // Stands before the form because the form's initializer takes its address. Being static, it
    // needs no capture in the lambda below.
    static const StatementDeclaration statement =
        comparisonStatement("nakit_akis_tablosu", "nakit_akis_tablosugruplar");
    // The form is filled in several steps, so a lambda called on the spot builds it whole before
    // the static is set.
    static const StatementForm form = [] {
        StatementForm f = statutoryForm(kCashFlowClass, "Nakit Akış Tablosu", "WRAPOR\\nakitakistablosu.prt",
                                        "Nakit Akış Tablosu Oluşturuluyor Lütfen Bekleyiniz ");
        f.statement = &statement;
        f.columns = sixAmountColumns(true);
        return f;
    }();
    return form;
}

const StatementForm& profitDistributionForm() {
    static const StatementDeclaration statement =
        singlePeriodStatement("kar_dagitim_tablosu", "kar_dagitim_tablosugruplar");
    static const StatementForm form = [] {
        StatementForm f =
            statutoryForm(kProfitDistributionClass, "Kar Dağıtım Tablosu", "WRAPOR\\kardagitimdosyasi.prt",
                          "Kar Dağıtım Tablosu  Oluşturuluyor Lütfen Bekleyiniz ");
        f.statement = &statement;
        // Without the second account code the list has nine columns.
        f.columns = sixAmountColumns(false);
        return f;
    }();
    return form;
}

const StatementForm& vatReturnForm() {
    static const StatementDeclaration statement =
        singlePeriodStatement("kdv_beyanamesi_tablosu", "kdv_beyanamesi_tablosugruplar");
    static const StatementForm form =
        returnForm(statement, kVatReturnClass, "KDV Beyannamesi", "WRAPOR\\KDVBeyannamesi.prt",
                   "KDV Beyannamesi Tablosu  Oluşturuluyor Lütfen Bekleyiniz ");
    return form;
}

const StatementForm& withholdingReturnForm() {
    static const StatementDeclaration statement =
        singlePeriodStatement("muhatasar_beyanamesi_tablosu", "muhatasar_beyanamesi_tablosugruplar");
    static const StatementForm form = returnForm(
        statement, kWithholdingReturnClass, "Muhtasar Beyannamesi", "WRAPOR\\MuhtasarBeyannamesi.prt",
        "Muhtasar Beyannamesi Tablosu  Oluşturuluyor Lütfen Bekleyiniz ");
    return form;
}

const StatementForm& provisionalTaxReturnForm() {
    static const StatementDeclaration statement =
        singlePeriodStatement("gecici_vergi_beyanamesi_tablosu", "gecici_vergi_beyanamesi_tablosugrupla");
    static const StatementForm form =
        returnForm(statement, kProvisionalTaxReturnClass, "Geçici Vergi Beyannamesi",
                   "WRAPOR\\GeciciVergiBeyannamesi.prt",
                   "Geçici Vergi Beyannamesi Tablosu  Oluşturuluyor Lütfen Bekleyiniz ");
    return form;
}

const StatementForm& profitAndLossForm() {
    // A lambda is used because two settings are added to the plain comparison declaration before
    // it becomes const.
    static const StatementDeclaration statement = [] {
        StatementDeclaration d = comparisonStatement("kar_zarar_tablosu", "karzarartablosugruplar");
        d.storedSecondLevel = true;
        // This step works on lines that already have their totals, and before lines without
        // movement are left out, so it can still find them all.
        d.finish = profitAndLossResults;
        return d;
    }();
    static const StatementForm form = [] {
        StatementForm f =
            statutoryForm(kProfitAndLossClass, "Kar- Zarar Tablosu", "WRAPOR\\karzarartablosu.prt",
                          "Kar-Zarar Tablosu  Oluşturuluyor Lütfen Bekleyiniz ");
        f.statement = &statement;
        // The same nine fields in the same order as sixAmountColumns(false), but with the middle
        // amount of both periods hidden. They stay in the list rather than being dropped, so the
        // positions of the other columns do not shift.
        f.columns = {{s("ACIKLAMA"), s("Açıklama "), {}},
                     hiddenColumn("B_MUH_KODU"),
                     amountColumn("GECMIS_1", "Önceki Dönem"),
                     amountColumn("GECMIS_2", "Önceki Dönem", true),
                     amountColumn("GECMIS_3", "Önceki Dönem"),
                     amountColumn("CAR_DONEM1", "Cari Dönem"),
                     amountColumn("CAR_DONEM2", "Cari Dönem", true),
                     amountColumn("CAR_DONEM3", "Cari Dönem"),
                     hiddenColumn("ISARET")};
        return f;
    }();
    return form;
}

// The loop passes on the functions, not the forms they return, so the loop itself builds no form.
// A new statement has to be added to this list to be registered.
void registerStatutoryStatements(session::FormRegistry& registry) {
    for (const StatementForm& (*form)() :
         {cashFlowForm, profitDistributionForm, vatReturnForm, profitAndLossForm, withholdingReturnForm,
          provisionalTaxReturnForm})
        registerStatementForm(registry, form);
}

}  // namespace zitra::accounting
