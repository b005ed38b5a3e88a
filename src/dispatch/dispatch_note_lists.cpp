/*
 * Builds the declarations of three note lists and registers the forms that show them. The sales
 * and purchase lists start from one common declaration and then add their own statement, choices,
 * titles and new-document entries; the transport list is built separately because it has other
 * columns and a type of its own. A declaration is plain data made anew by each call, so
 * registration makes one to declare the editors and each opened form gets a fresh one. Statements
 * leave their values as placeholders, the company first, and the date range setting has to agree
 * with the placeholders present.
 */
#include "dispatch/dispatch_note_lists.h"

#include "dispatch/dispatch_note.h"
#include "dispatch/transport_note.h"
#include "documents/family/dated_document_list.h"
#include "session/form_registry.h"
#include "text/source_text.h"

namespace zitra::dispatch {

namespace {

using text::s;

// One mask for amount columns and their sums, so that a total reads like the figures above it.
const QString kListAmountMask = QStringLiteral("###,##0.#0");

// The columns both lists show, in their order; the purchase list adds its currency columns and the user.
QList<browse::BrowseColumn> noteColumns(bool purchase) {
    QList<browse::BrowseColumn> columns{
        {"FISNO", s("İşlem No")}, {"IRSTAR", s("İrs.Tarihi")},   {"IRSNO", s("İrsaliye No")},
        {"FATNO", s("Fat.No")},   {"FISTAR", s("Tarih")},        {"ISLEMTURU", s("İşlem Türü")},
        {"FIRKOD", s("Kodu")},    {"FIRMAADI", s("Cari Hesap")}, {"GENTUT", s("Tutar"), kListAmountMask}};
    if (purchase)
        columns += {{"DOVIZTUTAR", s("Döv.Tutar"), kListAmountMask},
                    {"DOVIZTURU", s("Döviz")},
                    {"DOVIZKUR", s("Döv.Kur"), kListAmountMask}};
    columns += {{"VADETAR", s("Vade Tar.")}, {"ACIKLAMA", s("Açıklama")}};
    // Only the purchase statement joins the user table and yields KULLANICI, so the sales list
    // must not ask for this column. Sales ends with 11 columns, purchase with 15.
    if (purchase)
        columns += {{"KULLANICI", s("Kullanıcı")}};
    return columns;
}

// The invoicing's mark splits the notes: open ones carry no invoice number.
std::vector<browse::RowChoice> invoicingChoices(const char* openCaption) {
    // A null, missing or non-numeric FATNO converts to 0, so such a note counts as open; a FATNO
    // of 17 makes it invoiced.
    const auto invoiced = [](const QVariantMap& row) {
        return row.value(QStringLiteral("FATNO")).toDouble() != 0;
    };
    // The order is relied on: noteList picks its initial choice by index, and index 2 is the entry
    // without a test, which lists all notes. The first test copies the invoiced lambda instead of
    // referring to it, because the tests live on after this function returns.
    return {{s(openCaption), [invoiced](const QVariantMap& row) { return !invoiced(row); }},
            {s("Faturalaşmış İrsaliyeler"), invoiced},
            {s("Tümünü Listele"), {}}};
}

// Put in place of %1 in the sales and purchase statements, which therefore both have to name the
// note table n and the type names table t. The alias ISLEMTURU feeds the column of that name.
const char* const kNoteColumns =
    "n.ACIKLAMA, n.SIRKOD, n.FISTUR, n.FISNO, n.IRSNO, n.FISTAR, n.IRSTAR, n.FIRKOD, n.GENTUT, n.USER, "
    "n.VADETAR, n.DOVIZTURU, n.DOVIZTUTAR, n.DOVIZKUR, n.FIRMAADI, n.FATNO, t.ADI AS ISLEMTURU";

// Holds what the sales and purchase lists have in common. It leaves the class name, caption,
// statement and choices unset, so its result is not usable until the caller has filled them in.
browse::BrowseListDeclaration noteList(bool purchase) {
    using L = session::TSirketBilgileri;
    const auto flag = purchase ? &L::PurchaseDispatchListRefresh : &L::SalesDispatchListRefresh;
    // A return's type is one above that of its note, so first and first + 1 give 220 and 221 for
    // purchases, 222 and 223 for sales.
    const double first = purchase ? 220 : 222;
    const QString editor = QString::fromLatin1(kDispatchNoteClass);
    browse::BrowseListDeclaration d;
    d.columns = noteColumns(purchase);
    using Sum = browse::SummaryCell;
    d.sums = {{"FISNO", Sum::Kind::Count, {}}, {"GENTUT", Sum::Kind::Sum, kListAmountMask}};
    d.choiceCaption = s("Listele");
    // Counts from 0 into the choices the caller sets from invoicingChoices, so the list opens on
    // all notes.
    d.initialChoice = 2;
    d.editors = {{first, editor, flag}, {first + 1, editor, flag}};
    return d;
}

}  // namespace

browse::BrowseListDeclaration salesDispatchList() {
    browse::BrowseListDeclaration d = noteList(false);
    d.className = QString::fromLatin1(kSalesDispatchListClass);
    d.caption = s("Satış İrsaliyeleri");
    // The left join keeps a note whose type has no name. FISNO comes last in the order to settle
    // notes of the same date and type.
    d.rowsStatement = s("SELECT %1 FROM irsstkfis n LEFT JOIN isrfistur t ON t.FISKODU = n.FISTUR "
                        "WHERE n.SIRKOD = ? AND n.FISTUR IN (222, 223) ORDER BY n.IRSTAR, n.FISTUR, n.FISNO")
                          .arg(QLatin1String(kNoteColumns));
    // Matches the statement, whose single placeholder is the company. Turning the range on would
    // also need two date placeholders, as the purchase list has.
    d.dateRange = false;
    d.choices = invoicingChoices("Faturalaşmamış İrsaliyeler");
    d.searchLabel = s("İrsaliye   No'ya Göre Ara");
    d.searchField = s("IRSNO");
    const auto flag = &session::TSirketBilgileri::SalesDispatchListRefresh;
    const QString editor = QString::fromLatin1(kDispatchNoteClass);
    d.newDocuments = {{s("Satış İrsaliyesi"), editor, 222, std::nullopt, false, false, flag},
                      {s("Satış İade İrsaliyesi"), editor, 223, std::nullopt, false, false, flag}};
    d.exportName = s("SATIŞ İRSALİYELERİ");
    return d;
}

// Unlike the sales list, this one is bounded by dates, so its statement has three placeholders:
// company, first date, last date. The user is joined on company and code together, so that equal
// codes in two companies do not mix or double a note.
browse::BrowseListDeclaration purchaseDispatchList() {
    browse::BrowseListDeclaration d = noteList(true);
    d.className = QString::fromLatin1(kPurchaseDispatchListClass);
    d.caption = s("Alım İrsaliyeleri");
    // A note whose user is gone, or of a type the names table lacks, is still listed without that name; the
    // notes are read from the type and date index.
    d.rowsStatement =
        s("SELECT %1, u.ADI AS KULLANICI FROM irsstkfis n LEFT JOIN isrfistur t ON t.FISKODU = n.FISTUR "
          "LEFT JOIN `user` u ON u.SIRKOD = n.SIRKOD AND u.KODU = n.USER "
          "WHERE n.SIRKOD = ? AND n.IRSTAR BETWEEN ? AND ? AND n.FISTUR IN (220, 221) "
          "ORDER BY n.IRSTAR, n.FISTUR, n.FISNO")
            .arg(QLatin1String(kNoteColumns));
    // Added to the count and the GENTUT sum from noteList. It belongs here because only the
    // purchase list shows DOVIZTUTAR.
    d.sums.push_back({"DOVIZTUTAR", browse::SummaryCell::Kind::Sum, kListAmountMask});
    d.choices = invoicingChoices("Faturalaşmamış İrsaliyler");
    documents::declareDocumentLines(d, QStringLiteral("irsstkdet"));
    // Set after declareDocumentLines, so these columns stand whatever that call puts in the
    // declaration.
    d.lineColumns = {{"MALKODU", s("Stok Kodu")}, {"MALADI", s("Stok Adı")},
                     {"BIRIMI", s("Birim")},      {"KDV", {}},
                     {"MIKTAR", s("Miktar")},     {"FIYATI", s("Fiyatı")},
                     {"TUTAR", s("Tutar")},       {"ACIKLAMA", s("Açıklama")}};
    const auto flag = &session::TSirketBilgileri::PurchaseDispatchListRefresh;
    const QString editor = QString::fromLatin1(kDispatchNoteClass);
    d.newDocuments = {{s("Alış İrsaliyesi"), editor, 220, std::nullopt, false, false, flag},
                      {s("Alış İade İrsaliyesi"), editor, 221, std::nullopt, false, false, flag}};
    d.exportName = s("ALIM İRSALİYESİ LİSTESİ");
    return d;
}

// Takes its type names from sipfistur, where the other two lists use isrfistur, and fixes the type
// 240 in the statement, leaving the company as the only placeholder.
browse::BrowseListDeclaration transportNoteList() {
    browse::BrowseListDeclaration d;
    d.className = QString::fromLatin1(kTransportNoteListClass);
    d.opening = session::Opening::Maximised;
    d.caption = s("Taşıma İrsaliyesi ");
    // A note whose user is gone is still listed, without the user's name.
    d.rowsStatement = s(
        "SELECT n.SIRKOD, n.FISTUR, n.FISNO, n.IRSNO, n.FISTAR, n.IRSTAR, n.FIRKOD, n.GENTUT, n.USER, "
        "n.VADETAR, "
        "n.DOVIZTURU, n.DOVIZTUTAR, n.DOVIZKUR, n.FIRMAADI, n.FATNO, t.ADI AS ISLEMTURU, u.ADI AS KULLANICI "
        "FROM irsstkfis n LEFT JOIN sipfistur t ON t.FISKODU = n.FISTUR "
        "LEFT JOIN `user` u ON u.SIRKOD = n.SIRKOD AND u.KODU = n.USER "
        "WHERE n.SIRKOD = ? AND n.FISTUR = 240 ORDER BY n.IRSTAR, n.FISNO");
    d.dateRange = false;
    d.columns = {{"FISNO", s("İşlem No")},   {"IRSTAR", s("Tarihi")},        {"IRSNO", s("İrs.No")},
                 {"FIRKOD", s("Cari Kodu")}, {"FIRMAADI", s("Cari Ünvanı")}, {"KULLANICI", s("Kullanıcı")}};
    using Sum = browse::SummaryCell;
    d.sums = {{"GENTUT", Sum::Kind::Sum, kListAmountMask}, {"DOVIZTUTAR", Sum::Kind::Sum, kListAmountMask}};
    d.searchLabel = s("İrsaliye  No'ya Göre Ara");
    d.searchField = s("IRSNO");
    const QString editor = QString::fromLatin1(kTransportNoteClass);
    // Transport notes name no refresh flag, hence the null here and in the new-document entry
    // below.
    d.editors = {{240, editor, nullptr}};
    d.newDocuments = {{s("Satınalma Sipariş Girişi"), editor, 240, std::nullopt, false, false, nullptr}};
    d.exportName = s("TAŞIMA İRSALİYESİ");
    return d;
}

void registerDispatchNoteLists(session::FormRegistry& registry) {
    // Declares the editors of all three lists before the list forms themselves are registered.
    for (const auto& list : {transportNoteList(), salesDispatchList(), purchaseDispatchList()})
        browse::declareListEditors(registry, list);
    // The name registered has to equal the className inside the declaration, so both come from one
    // constant. The form is returned as a bare pointer and nothing here keeps hold of it.
    registry.registerForm(QString::fromLatin1(kTransportNoteListClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new documents::DatedDocumentList(ctx, transportNoteList());
                          });
    registry.registerForm(QString::fromLatin1(kSalesDispatchListClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new documents::DatedDocumentList(ctx, salesDispatchList());
                          });
    registry.registerForm(QString::fromLatin1(kPurchaseDispatchListClass),
                          [](session::FormContext& ctx) -> QWidget* {
                              return new documents::DatedDocumentList(ctx, purchaseDispatchList());
                          });
}

}  // namespace zitra::dispatch
