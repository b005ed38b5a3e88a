/*
 * Describes the customer and service card tables to the general numbered-card code and holds the
 * rules that are special to them. Records travel as maps keyed by column name, so the same column
 * lists serve for storing, copying and adding up. Data flows from an account to a customer card
 * and from there to a work order, each step copying a chosen set of columns. The two table
 * descriptions also carry the function that finds the next number, which lets the store renumber a
 * fresh card. Saving does not pass through serviceCardRefusal() here, so a caller has to ask it
 * first.
 */
#include "vehicle-service/vehicle_cards.h"

#include <QDate>
#include <QTime>

#include "db/change_counter.h"
#include "format/number_text.h"
#include "money/money.h"
#include "money/rounding.h"

namespace zitra::vehicle_service {

namespace {

// These are set up during static initialisation and copied into the table descriptions on first
// use, so customerTable() and serviceCardTable() must not be called from another file's static
// initialiser.
const QString kCustomers = QStringLiteral("musterikarti");
const QString kServiceCards = QStringLiteral("serviskarti");
const QString kNumber = QStringLiteral("IDNO");
// The name of the company column; the company's code itself arrives as the company argument.
const QString kCompany = QStringLiteral("SIRKOD");

// Reads the names as Latin-1, so they have to stay plain ASCII: a ş in a UTF-8 source would turn
// into two wrong characters.
QStringList list(std::initializer_list<const char*> names) {
    QStringList columns;
    for (const char* name : names) columns << QString::fromLatin1(name);
    return columns;
}

// The customer and vehicle columns a service card copies from its customer card.
const QStringList& customerColumns() {
    // The list feeds both table descriptions and the copy in serviceCardOfCustomer(), so a name
    // added here must exist as a column in musterikarti and in serviskarti.
    static const QStringList columns = list({"FIRKOD",
                                             "FIRMAADI",
                                             "YETKILI",
                                             "SATIS",
                                             "ADRES1",
                                             "EMAIL",
                                             "WEB",
                                             "TELEFON1",
                                             "TELEFON2",
                                             "FAX",
                                             "SEMT",
                                             "ILCE",
                                             "SEHIR",
                                             "ULKE",
                                             "VERGIDAIRESI",
                                             "VERGINUMARASI",
                                             "PLAKA",
                                             "SASINO",
                                             "MODEL",
                                             "OPR",
                                             "MOTORNO",
                                             "BOYANO",
                                             "TRAFIKSIGORTATARIH",
                                             "EGSOZEMILTARIHI",
                                             "KASKO"});
    return columns;
}

// The labour amounts stand here as stored columns and again in labourColumns(), where they are
// summed and marked numeric; a new amount belongs in both lists. Names must match the database
// letter for letter.
QStringList serviceOwnColumns() {
    return list({"SK_GIRISTARIHI",
                 "SK_KM",
                 "SK_SAAT",
                 "SK_YAKIT",
                 "SK_ARACIGETIREN",
                 "SK_EMANET",
                 "SK_TAHMINIBITISTARIHI",
                 "SK_TAHMINIBITISSAATI",
                 "SK_SONRAKIGELISKM",
                 "SK_SIGORTATIPI",
                 "SK_DOSYANO",
                 "SK_SIGORTASIRKETI",
                 "SK_HASARTURU",
                 "SK_ACENTE",
                 "SK_POLICENO",
                 "SK_HASARTARIHI",
                 "SK_IHBARTARIHI",
                 "SK_TAHHASARTUTARI",
                 "SK_ISLEMTURU",
                 "SK_EKSPERADI",
                 "SK_EKSPERTELEFONU",
                 "SK_EKSPERCEPTEL",
                 "SK_DOSYADURUMU",
                 "SK_ISEMRIDURUMU",
                 "SK_MKB_GENELBAKIM",
                 "MKB_MOTOR",
                 "MKB_SANSIMAN",
                 "MKB_ONDUZEN",
                 "MKB_ARKDADUZEN",
                 "MKB_FRENLER",
                 "MKB_ELEKTRIKSISTEMI",
                 "MKB_KLIMAKALORIFER",
                 "MKB_KAROSER",
                 "MKB_GIDER",
                 "MKB_NOT",
                 "EKP_TAHMINITES_TARIHI",
                 "EKP_TEKNISYENNO",
                 "EKP_DANISMAN",
                 "EKP_TRAFIGECIKISTARIHI",
                 "EKP_AIRBAG",
                 "EKP_CDCALAR",
                 "EKP_MERKEZIKILIT",
                 "EKP_TEL_TESISAT",
                 "EKP_ALARM",
                 "EKP_DERIDOSEME",
                 "EKP_IMMB",
                 "EKP_KURTARICI",
                 "EKP_ISTETME",
                 "EKP_ABS",
                 "EKP_TRIPTONIK",
                 "EKP_OTOVITES",
                 "EKP_LPG",
                 "EKP_KLIMA",
                 "EKP_SONROF",
                 "EKP_RADYOTEYP",
                 "EKP_ENEGELDONANIM",
                 "EKP_CAKMAK",
                 "EKP_EKSPERGELISTARIHI",
                 "EKP_NAKIT",
                 "EKP_VISA",
                 "EKP_CARI",
                 "EKP_KASKO",
                 "EKP_TARFIK",
                 "EKP_OZEL",
                 "EKP_SI_ARACHASARDURUMU",
                 "EKP_SI_MUSTERISIKAYETI",
                 "EKP_SI_OZELISTEK",
                 "EKP_HE_YAPILACAKISLEMLER",
                 "EKP_HE_DEGISEMYEDEKPARCALAR",
                 "EKP_HE_NOTLAR",
                 "EKP_HE_DOGRULTMA",
                 "EKP_HE_BOYA",
                 "EKP_HE_MEKANIK",
                 "EKP_HE_DOSEME",
                 "EKP_HE_CAM",
                 "EKP_HE_KLIMAGAZI",
                 "EKP_HE_ONDUZEN_BALANS",
                 "EKP_HE_ELEKTRIK",
                 "EKP_HE_KURTARICI",
                 "EKP_HE_TOPLAMISCILIK"});
}

std::optional<QVariantMap> readRow(db::Database& db, const QString& table, const QString& company,
                                   double number) {
    // A table name cannot be bound as a parameter, so it is quoted and put into the text, while
    // company and number are bound. Reading all columns also brings SURUM, which is in neither
    // column list but is needed to save or delete a loaded card.
    const auto rows = db.rows(
        QStringLiteral("SELECT * FROM %1 WHERE SIRKOD = ? AND IDNO = ?").arg(db::quoteIdentifier(table)),
        {company, number});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

}  // namespace

const card_form::NumberedCardTable& customerTable() {
    // NOT is added here because it belongs to the customer card alone and is not copied to work
    // orders. The second list names the numeric columns, stored as 0 when empty where others
    // become NULL.
    static const card_form::NumberedCardTable table{
        kCustomers,        kNumber, kCompany, customerColumns() + list({"NOT"}), list({"FIRKOD", "SATIS"}),
        nextCustomerNumber};
    return table;
}

const card_form::NumberedCardTable& serviceCardTable() {
    // SK_KM is left out of the numeric list: it is kept as text, so an empty km stays
    // distinguishable from 0.
    static const card_form::NumberedCardTable table{
        kServiceCards,
        kNumber,
        kCompany,
        list({"MUSTERIIDNO"}) + customerColumns() + serviceOwnColumns(),
        list({"MUSTERIIDNO", "FIRKOD", "SATIS", "SK_TAHHASARTUTARI"}) + labourColumns() +
            list({"EKP_HE_TOPLAMISCILIK"}),
        nextServiceCardNumber};
    return table;
}

double nextCustomerNumber(db::Database& db, const QString& company) {
    // A deleted customer's work orders stay and still name the old number in MUSTERIIDNO, so that
    // number counts as used. With customer 1 the highest and a work order naming 2, the candidates
    // are 2 and 3, and 3 wins.
    return std::max(
        card_form::nextNumberOf(db, kCustomers, kNumber, kCompany, company),
        card_form::nextNumberOf(db, kServiceCards, QStringLiteral("MUSTERIIDNO"), kCompany, company));
}

double nextServiceCardNumber(db::Database& db, const QString& company) {
    return card_form::nextNumberOf(db, kServiceCards, kNumber, kCompany, company);
}

std::optional<QVariantMap> readCustomer(db::Database& db, const QString& company, double number) {
    return readRow(db, kCustomers, company, number);
}

std::optional<QVariantMap> readServiceCard(db::Database& db, const QString& company, double number) {
    return readRow(db, kServiceCards, company, number);
}

QVariantMap customerFromAccount(const QVariantMap& account) {
    QVariantMap card;
    // These columns have the same name on both sides. One missing from the account is still
    // inserted, with an empty value.
    for (const char* column : {"FIRKOD", "FIRMAADI", "YETKILI", "ADRES1", "EMAIL", "WEB", "TELEFON1",
                               "TELEFON2", "FAX", "SEMT", "ILCE", "SEHIR", "ULKE"})
        card.insert(QString::fromLatin1(column), account.value(QString::fromLatin1(column)));
    // The tax office and number are named differently in the account, so they cannot go through
    // the loop.
    card.insert(QStringLiteral("VERGIDAIRESI"), account.value(QStringLiteral("VDAIRE")));
    const QVariant taxNumber = account.value(QStringLiteral("VNO"));
    QString shown;
    // The number may come as text or as a number. Text is taken as it is, which keeps leading
    // zeros; a number is formatted, 1234567890.0 giving "1234567890".
    if (taxNumber.typeId() == QMetaType::QString)
        shown = taxNumber.toString();
    else if (!taxNumber.isNull())
        shown = format::formatGeneral(taxNumber.toDouble());
    // An empty text becomes an empty QVariant, so "no tax number" has one form whether the account
    // held NULL or "".
    card.insert(QStringLiteral("VERGINUMARASI"), shown.isEmpty() ? QVariant() : QVariant(shown));
    return card;
}

QVariantMap serviceCardOfCustomer(const QVariantMap& customer) {
    QVariantMap card;
    // The tax office and number are the service card's own: a work order starts without them.
    for (const QString& column : customerColumns()) {
        // Both names are in customerColumns() because the service card stores them too, so the
        // copy has to leave them out by name.
        if (column != QLatin1String("VERGIDAIRESI") && column != QLatin1String("VERGINUMARASI"))
            card.insert(column, customer.value(column));
    }
    // The customer's own number becomes the reference to the customer. IDNO is not set, since the
    // caller has to give the work order its own number.
    card.insert(QStringLiteral("MUSTERIIDNO"), customer.value(kNumber));
    return card;
}

// The total must stay out of this list, or labourTotal() would add the old total to the new one.
const QStringList& labourColumns() {
    static const QStringList columns =
        list({"EKP_HE_DOGRULTMA", "EKP_HE_BOYA", "EKP_HE_MEKANIK", "EKP_HE_DOSEME", "EKP_HE_CAM",
              "EKP_HE_KLIMAGAZI", "EKP_HE_ONDUZEN_BALANS", "EKP_HE_ELEKTRIK", "EKP_HE_KURTARICI"});
    return columns;
}

double labourTotal(const QVariantMap& record) {
    money::Money total;
    for (const QString& column : labourColumns()) {
        // An empty cell or text such as "abc" yields no number and is passed over, so the result
        // does not show that an entry was unreadable; whoever saves has to check for that.
        const auto amount = format::numberIn(record.value(column));
        if (amount)
            total += money::Money::fromDouble(*amount);
    }
    // Brings the sum to two places, a tie going to the even digit: 100.5 + 200 + 49.55 gives
    // 350.05, and a record without amounts gives 0.
    return money::roundHalfEven(total.toDouble(), 2);
}

std::optional<QString> serviceCardRefusal(const QVariantMap& record) {
    // Asked first, so a card lacking both km and customer is told about the km. A missing value
    // turns into an empty text and is refused; a single space is not empty and passes.
    if (record.value(QStringLiteral("SK_KM")).toString().isEmpty())
        return QStringLiteral("Lütfen Araç KM Giriniz");
    // A missing or unreadable number converts to 0 and is refused like a real 0, so 0 can never
    // serve as a customer number; numbering starts at 1.
    if (record.value(QStringLiteral("MUSTERIIDNO")).toDouble() == 0)
        return QStringLiteral("Müşteri Seçilmeden Servis Kartı Kaydedilemez");
    return std::nullopt;
}

}  // namespace zitra::vehicle_service
