/*
 * Decides what the invoicing header looks like, when it is complete enough for lines, and how its
 * account columns are refilled from the account card. The field list merges a fixed order, labels
 * and key walk with the side's own field definitions. The other two functions work on the header
 * row itself: one only reads it and names the first gap, the other overwrites columns in place.
 */
#include "invoicing/invoicing_header.h"

#include <QHash>

#include "documents/family/account_entry.h"

namespace zitra::invoicing {

using documents::FieldKind;
using documents::HeaderField;
using documents::HeaderKeys;

std::vector<HeaderField> invoicingHeaderFields(const std::vector<HeaderField>& side, bool purchaseOrders) {
    const QString special = purchaseOrders ? QStringLiteral("OZELKOD") : QStringLiteral("POSZISYON");
    const QString grid = QString::fromLatin1(documents::kToGrid);
    const QString stay = QString::fromLatin1(documents::kStay);
    // The row order is the order of the fields on the header. The row with a null column stands
    // for the special code, whose column depends on the editor: OZELKOD for purchase orders,
    // POSZISYON otherwise.
    const struct {
        const char* column;
        const char* label;
        HeaderKeys keys;
    } order[] = {
        {"FISNO", "İşlem No", {"FATNO", {}, "FATNO"}},
        {"FATNO", "Fatura No", {"SERI", "FISNO", {}, true}},
        {"SERI", "Seri", {"FISTAR", "FATNO", "FISTAR"}},
        {"FISTAR", "Tarihi", {"VADETAR", "SERI", "VADETAR"}},
        {"VADETAR", "Vade Tarihi", {"FIRKOD", "FISTAR", "FIRKOD"}},
        {"FIRKOD", "Cari Kodu", {"DEPOKODU", "VADETAR", "DEPOKODU"}},
        {"FIRMAADI", "Cari Ünvanı", {"DEPOKODU", "FIRKOD", "DEPOKODU"}},
        {"DEPOKODU", "Depo/Araç", {"SATICIKODU"}},
        {"SATICIKODU", "Müş.Temsil.", {"ACIKLAMA"}},
        {"ACIKLAMA", "Açıklama", {special, "SATICIKODU", special}},
        {nullptr, "Özel Kodu", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", "Döviz Türü", {"DOVIZKUR", stay, stay}},
        {"DOVIZKUR", "Döviz Kuru", {grid, "DOVIZTURU", grid}},
    };
    std::vector<HeaderField> fields;
    for (const auto& wanted : order) {
        const QString column = wanted.column ? QString::fromLatin1(wanted.column) : special;
        HeaderField field(column, QString::fromUtf8(wanted.label),
                          purchaseOrders ? FieldKind::Text : FieldKind::Number);
        field.navyFocus = true;
        // A match copies the side's whole field, its label included, so the label is set again
        // here and the keys after the loop. A column the side does not have keeps the plain field
        // built above: text for purchase orders, a number otherwise.
        for (const HeaderField& given : side)
            if (given.column == column) {
                field = given;
                field.label = QString::fromUtf8(wanted.label);
            }
        field.keys = wanted.keys;
        // The currency and its rate follow the account; the codes take digits only in the invoicing editor.
        if (column == QLatin1String("DOVIZTURU") || column == QLatin1String("DOVIZKUR"))
            field.readOnly = true;
        // Assigned both ways, so for purchase orders it also clears a digits-only setting that
        // came with the side's field.
        if (column == QLatin1String("FATNO") || column == QLatin1String("FIRKOD") || column == special)
            field.digitsOnly = !purchaseOrders;
        fields.push_back(field);
    }
    return fields;
}

}  // namespace zitra::invoicing

namespace zitra::invoicing {

// Reports one gap at a time, in the order number, invoice number, account: with FISNO and FIRKOD
// both empty only FISNO is named. The refusal carries the column that is lacking.
std::optional<documents::DocumentEditor::Refusal> invoicingLineEntryRefusal(const documents::DocRow& header,
                                                                            bool purchaseOrders) {
    using Refusal = documents::DocumentEditor::Refusal;
    const QString tail =
        purchaseOrders
            ? QStringLiteral(
                  " Boş İşlem Yapamazsınız Lütfen  üst paneldeki alanları  doludurarak  Enter tuşu "
                  "ile devam ediniz")
            : QStringLiteral(
                  " Boş.İşlem Yapamazsınız. Lütfen  Üst Paneldeki Alanları Doldurarak Enter Tuşu "
                  "İle Devam Ediniz");
    if (header.isEmpty("FISNO"))
        return Refusal{QStringLiteral("İşlem No") + tail, QStringLiteral("FISNO")};
    if (header.isEmpty("FATNO"))
        return Refusal{QStringLiteral("Fatura No") + tail, QStringLiteral("FATNO")};
    // The + binds tighter than the ?:, so the tail joins only the second wording; the
    // purchase-order message stands alone.
    if (header.isEmpty("FIRKOD"))
        return Refusal{purchaseOrders ? QStringLiteral("Cari Hesap Kodunu Boş")
                                      : QStringLiteral("Cari Hesap Kodu") + tail,
                       QStringLiteral("FIRKOD")};
    return std::nullopt;
}

bool refillFromAccount(db::Database& db, documents::DocRow& header, const documents::EditorLogin& login,
                       double type) {
    // The lookup comes before the first set, which is what keeps the header untouched when there
    // is no card.
    const auto account = documents::findAccount(db, login.company, header.num("FIRKOD"));
    if (!account)
        return false;
    const auto a = [&account](const char* column) { return account->value(QString::fromLatin1(column)); };
    header.set("SIRKOD", login.company);
    header.set("FISTUR", type);
    header.set("USER", login.userCode);
    // Each pair is the header's column, then the card's column it is filled from; the names can
    // differ, as with DOVIZTURU from DOVIZCINSI. What the header held is overwritten.
    for (const auto& [column, card] :
         {std::pair{"HESAPTURU", "HESAPTURU"}, std::pair{"MERKEZHESAP", "MERKEZHESAP"},
          std::pair{"FIRMAGRUPKODU", "FGRUP"}, std::pair{"FIRMAALTGRUPKODU", "FIRMAALTGRUP"},
          std::pair{"FIRMAALTGRUPKODU1", "FIRMAALTGRUP1"}, std::pair{"FIRMAALTGRUPKODU2", "FIRMAALTGRUP2"},
          std::pair{"SATICIDOLASIMPLANI", "SATICIDOLASIMPLANI"}, std::pair{"DOVIZTURU", "DOVIZCINSI"}})
        header.set(column, a(card));
    const QDate date = header.value("FISTAR").toDate();
    // Terms of 30 days turn 10 March 2026 into 9 April 2026, and empty terms count as 0 and give
    // the invoice date itself. Without a valid invoice date the due date stays as it was.
    if (date.isValid())
        header.set("VADETAR", date.addDays(qint64(a("VADESURESI").toDouble())));
    return true;
}

}  // namespace zitra::invoicing
