/*
 * Supplies the shared settings for slips that have no account in their header: a base profile, the
 * header fields with their key order, and the list of footer controls to hide. The profile is
 * returned by value and the header is then declared on such a profile in place, so each slip kind
 * can adjust its own copy.
 */
#include "stock-slips/no_account_profile.h"

namespace zitra::stock_slips {

using namespace documents;

// The caption also serves as the audit screen name, so a new caption changes both.
DocumentProfile noAccountProfile(double type, const QString& className, const QString& caption) {
    DocumentProfile p;
    p.type = type;
    p.className = className;
    p.caption = caption;
    p.auditScreenName = caption;
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.levelPrices.vatIncluded = {};
    p.defaultPaymentType.clear();
    // linesFromCount hands these calculation rules to the line calculation, so the setting affects
    // lines made from a count too.
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.wholeGeneralPercent = true;
    p.electronicInvoice = false;
    p.headerAccount = false;
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.audit = documents::AuditRows::None;
    // A line of quantity 0 is saved: a count line taken from the cards moves nothing and keeps its FARK.
    p.quantityRequired = false;
    // A cancelled slip prints nothing; its print counter stays.
    p.cancelled.print = QStringLiteral("İptal edilmiş Fişi yazdıramazsınız!");
    p.quantityColumn = QStringLiteral("MIKTAR");
    // A code on no card brings the line's former code back; a card is not offered here.
    p.unknownCodePutBack = true;
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    p.recycleNeedsAccount = true;
    p.lockedByKalan = true;
    p.listClass = QStringLiteral("Tstokislemlistesi");
    // This is a pointer to a member, not a flag value: it names which flag to use and needs a
    // session object before it can be read or set.
    p.listRefreshFlag = &session::TSirketBilgileri::StockSlipListRefresh;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.deleteRefusalKeepsWindow = true;
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ");
    return p;
}

// Replaces any header fields already in the profile. The slip's own fields go between the date and
// the description, and the second pass then links each field to its successor, so it has to run
// after the list is complete.
void declareSlipHeader(DocumentProfile& p, const std::vector<HeaderField>& fields, bool numberEnterMoves) {
    using K = FieldKind;
    p.headerFields = {{"FISNO", "İşlem No", K::Number, true},
                      {"FATNO", "Belge No", K::Number},
                      {"FISTAR", "Tarihi", K::Date}};
    p.headerFields.insert(p.headerFields.end(), fields.begin(), fields.end());
    p.headerFields.push_back({"ACIKLAMA", "Açıklama", K::Text});
    // The description is last and has its own branch leading to the grid, which keeps the access
    // to field i + 1 inside the list. With no extra fields the date leads straight to the
    // description; with one, the date leads to that field and it leads on to the description.
    for (std::size_t i = 0; i < p.headerFields.size(); ++i) {
        HeaderField& field = p.headerFields[i];
        const bool number = field.column == QLatin1String("FISNO");
        const bool printed = field.column == QLatin1String("FATNO");
        const bool description = field.column == QLatin1String("ACIKLAMA");
        const QString next = description ? QString::fromLatin1(kToGrid) : QString();
        if (number)
            field.keys = {"FATNO", {}, "FATNO"};
        else if (printed)
            field.keys = numberEnterMoves ? HeaderKeys{"FISTAR", "FISTAR", {}, true} : HeaderKeys{};
        else if (description)
            field.keys = {next, {}, next};
        else
            field.keys = {p.headerFields[i + 1].column};
        // The conditional reads as 10 for the description, 5 for FATNO when numberEnterMoves is
        // set, and 0 for the rest.
        field.checkStep = description ? 10 : printed && numberEnterMoves ? 5 : 0;
        field.navyFocus = number || description;
        field.latinCapitals = description;
    }
}

// Callers name what stays visible and get back the rest, in the order of the list below. An empty
// argument hides the whole list, and a name that is not in the list has no effect. Names are
// compared with case, so "T2" would not keep "t2" visible.
QStringList footerHiddenBut(const QStringList& shown) {
    // Built once, on the first call. A footer control missing from this list is never reported as
    // hidden.
    static const QStringList all{"Moneyedit2",
                                 "Moneyedit3",
                                 "Moneyedit4",
                                 "Moneyedit5",
                                 "otvtop",
                                 "t2",
                                 "m1",
                                 "m2",
                                 "m3",
                                 "DBEdit11",
                                 "DBEdit5",
                                 "isk",
                                 "CurrencyEdit1",
                                 "CurrencyEdit2",
                                 "CurrencyEdit3",
                                 "CurrencyEdit4",
                                 "CurrencyEdit5",
                                 "CurrencyEdit6",
                                 "CurrencyEdit7",
                                 "CurrencyEdit8",
                                 "RiskLimiti",
                                 "CariBakiyesi",
                                 "SenetBakiye",
                                 "CekBakiyesi",
                                 "RiskBakiyesi"};
    QStringList hidden;
    for (const QString& name : all)
        if (!shown.contains(name))
            hidden << name;
    return hidden;
}

}  // namespace zitra::stock_slips
