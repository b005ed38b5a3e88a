/*
 * Sets up the shared document editor for sales targets and supplies the rules in which they differ
 * from other documents. The profile is fixed at construction; the overrides then add defaults,
 * refuse incomplete headers and fill header columns on saving. Beside the document, a row in
 * stokfistakipfat follows its state: DURUM is 1 when tracking starts, 2 after a save, 5 after a
 * cancellation and 6 after its undoing. That row goes when the document is deleted or closed
 * without lines. The save check also hands the representative's name on to saveHeader, so it
 * should run first.
 */
#include "reports/sales_target.h"

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/db_error.h"
#include "db/transaction.h"
#include "documents/family/account_entry.h"
#include "documents/family/document_row_locks.h"
#include "session/prompter.h"

namespace zitra::reports {

using documents::DocRow;
using documents::DocumentProfile;
using documents::EditorCommand;

namespace {

// The statements that change or delete a tracking row end with this condition, so its five values
// come after any SET values. Its order and that of trackingKey must be changed together.
const QString kTrackingKey =
    QStringLiteral("SIRKOD = ? AND DONEM = ? AND DONEMKODU = ? AND FISNO = ? AND FISTUR = ?");

// The type is fixed to kSalesTargetType, which keeps these statements away from tracking rows of
// other document types that carry the same number.
QVariantList trackingKey(const documents::EditorLogin& who, double number) {
    return {who.company, who.period, who.periodCode, number, kSalesTargetType};
}

// Several commands appear twice on purpose: first as a button, then as an entry with the default
// flags and a caption of its own. A changed shortcut has to be changed in both entries, as with F2
// for Save.
void declareCommands(DocumentProfile& p) {
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    // command, caption, key, button, popup
    p.actions = {
        {EditorCommand::Save, "Kaydet F2", key(Qt::Key_F2), true, false},
        {EditorCommand::Delete, "Sil F3", key(Qt::Key_F3), true, false},
        {EditorCommand::LineDelete, "Satir Sil F4", key(Qt::Key_F4), true, false},
        {EditorCommand::Print, "Yazdir  F8", key(Qt::Key_F8), true, false},
        {EditorCommand::Revert, "Vazgeç F10", key(Qt::Key_F10), true, false},
        {EditorCommand::Close, "Çikis Esc", key(Qt::Key_Escape), true, false},
        {EditorCommand::CancelDocument, "Fatura Iptali", {}, true, false},
        {EditorCommand::SerialNumbers, "SeriNo Takibi", {}, true, false},
        {EditorCommand::Save, "Kaydet ", key(Qt::Key_F2)},
        {EditorCommand::Delete, "Kayit Sil", key(Qt::Key_F3)},
        {EditorCommand::LineDelete, "Satir Sil", key(Qt::Key_F4)},
        {EditorCommand::Print, "Yazdir", key(Qt::Key_F8)},
        {EditorCommand::Revert, "Vazgeç", key(Qt::Key_F10)},
        {EditorCommand::Close, "Çikis"},
        {EditorCommand::TemplateDesign, "Form Dizayni", key(Qt::Key_F12)},
        {EditorCommand::VariantSplit, "Variant Ekle", key(Qt::CTRL | Qt::Key_K)},
    };
    p.memberCommands = {EditorCommand::VariantSplit, EditorCommand::SerialNumbers};
}

// Declares the header fields, then attaches to each its key targets and check step by column name.
// A field added to the list but not to the maps gets empty targets and step 0.
void declareHeader(DocumentProfile& p) {
    using K = documents::FieldKind;
    using documents::HeaderKeys;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Belge No", K::Number},
        {"FISTAR", "Tarihi", K::Date},
        {"SATICIKODU", "M.Temsilcisi", K::Lookup, false, {}, "satici"},
        {"ACIKLAMA", "Açiklama", K::Text},
        {"OZELKOD", "Özel Kodu", K::Number},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
        {"ISYERI", "Is Yeri", K::Lookup, false, {}, "isyeritanimi"},
        {"BOLUM", "Bölüm", K::Lookup, false, {}, "bolumtanimi"},
    };
    // The first target of each entry is the next field, so following them from FISNO passes
    // through all ten fields and ends in the grid after BOLUM. A second target, where given, names
    // an earlier field: ACIKLAMA leads back to SATICIKODU.
    const QString grid = QString::fromLatin1(documents::kToGrid);
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"FISTAR"}},
        {"FISTAR", {"SATICIKODU"}},
        {"SATICIKODU", {"ACIKLAMA"}},
        {"ACIKLAMA", {"OZELKOD", "SATICIKODU", "OZELKOD"}},
        {"OZELKOD", {"DOVIZTURU", "ACIKLAMA", "DOVIZTURU"}},
        {"DOVIZTURU", {"DOVIZKUR"}},
        {"DOVIZKUR", {"ISYERI", "DOVIZTURU"}},
        {"ISYERI", {"BOLUM"}},
        {"BOLUM", {grid}},
    };
    // The steps rise in the same order as the fields are visited. Columns not named here, such as
    // FISTAR and ISYERI, get 0, because QHash::value returns a default int for a missing key.
    const QHash<QString, int> steps{{"FATNO", 5},    {"SATICIKODU", 8}, {"ACIKLAMA", 10},
                                    {"OZELKOD", 11}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    for (documents::HeaderField& field : p.headerFields) {
        field.keys = keys.value(field.column);
        field.checkStep = steps.value(field.column);
        field.latinCapitals = field.column == QLatin1String("ACIKLAMA");
    }
}

// Other code relies on some of these names: the profile uses MIKTAR as its quantity column and
// TUTAR as its line end column, and lineLookupCode recalculates through FIYATI. Renaming one means
// changing it there too.
void declareGrid(DocumentProfile& p) {
    p.gridColumns = {
        {"MALKODU", "Malzeme Kodu", false, {}, true},
        {"BARKODU", "Barkodu"},
        {"MALADI", "Malzeme Adi", true},
        {"KDV", "KDV"},
        {"MIKTAR", "Miktar"},
        {"BIRIMI", "Birim", true},
        {"FIYATI", "Fiyati"},
        {"TUTAR", "Tutar"},
        {"DOVIZKURU", "Döviz Kuru"},
        {"DOVIZTURU", "Döviz", true},
        {"DOVIZFIYATI", "Döv. Fiyati"},
        {"ISK1", "Isk1 %", true},
        {"ISK1TUTARI", "Isk 1  Tutari", true},
        {"ISK2", "Isk 2 %", true},
        {"ISK2TUTARI", "Isk 2   Tutari", true},
        {"ISK3", "Isk 3 %"},
        {"ISK3TUTARI", "Isk 3   Tutari", true},
        {"ISK4", "Isk 4 %"},
        {"ISK4TUTARI", "Isk 4   Tutari", true},
        {"ISK5", "Isk 5 %"},
        {"ISK5TUTARI", "Isk 5  Tutari", true},
        {"SATIRISKONTOSU", "Satir Iskontosu"},
        {"TOPLAMISKONTOTUTARI", "Iskonto Toplami", true},
        {"KDVSIZISKDUSTUTAR", {}, true},
        {"KDVTUT", "KDV Tutari", true},
        {"TOPLAMSATIRTUTARI", "Net Satir Tutari", true},
        {"DOVIZTUTAR", "Döviz Tutari", true},
    };
}

}  // namespace

// Builds a fresh profile by value, overriding the defaults of DocumentProfile where a target
// differs. Fields not set here keep those defaults, so a new field in that type takes effect for
// targets without a change here.
DocumentProfile salesTargetProfile() {
    using namespace documents;
    DocumentProfile p;
    p.type = kSalesTargetType;
    p.tables = {QStringLiteral("stkfishedef"), QStringLiteral("stkdethedef")};
    p.className = QString::fromLatin1(kSalesTargetClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("SATIŞ HEDEF GİRİŞİ");
    // Copied from the caption, so the caption has to be assigned first.
    p.auditScreenName = p.caption;
    p.documentWord = QStringLiteral("Fiş");
    p.printedNumber = PrintedNumberProposal::Highest;
    p.reservation = HeaderReservation::OnEnteringGridKept;
    // The card's purchase price is the target's price; a price of one or more already on the line stays.
    p.priceSet = PriceSet::PurchaseVatIncluded;
    // The same limit as the test in lineLookupCode: 0.99 counts as no price and may be replaced,
    // while 1.00 counts as a price to keep. Both places have to change together.
    p.priceFallbackBelow = 1;
    p.defaultPaymentType.clear();
    p.lineCalcRules.roundedDiscountAmounts = true;
    p.profitBySetting = true;
    p.footerProfitColumn = QStringLiteral("KAR");
    p.stock = StockPolicy::NoneKeepingUnits;
    // A target belongs to a representative and not to an account; saveHeader accordingly writes
    // zero into the account columns.
    p.headerAccount = false;
    p.movementText.clear();
    p.cancelMovementText.clear();
    p.electronicInvoice = false;
    p.audit = documents::AuditRows::None;
    p.archivesDeletions = false;
    p.deleteNeedsRole = false;
    p.quantityRequired = false;
    p.codeEntryGivesOneUnit = false;
    p.saveTimeColumn.clear();
    p.figuresAtTwoDecimals = false;
    // Costs and quantities of the firm's own, not money charged: the lines keep their fractions.
    p.lineCalcRules.toTheKurus = false;
    p.variantRows = true;
    // Another quantity of an item kept in colours or sizes asks for its split.
    p.splitsChangedQuantity = true;
    p.reRatesLines = true;
    p.lockedByKalan = true;
    p.printCountNotice = true;
    p.printCountOpeningWord = QStringLiteral("Fiş");
    // The path contains a dotless ı, which Latin-1 cannot represent, so it must be decoded as
    // UTF-8. The letter has to match the name on disk exactly.
    p.fixedPrintTemplate = QString::fromUtf8("wındowsrapor\\satishedef.prt");
    p.listClass = QStringLiteral("Tsatishedefleri");
    // Saving and deleting both end the window, while a cancellation moves on to a new document.
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.afterCancel = AfterCommand::NewDocument;
    p.quantityColumn = QStringLiteral("MIKTAR");
    p.lineEndColumn = QStringLiteral("TUTAR");
    p.unknownLineCardMessage =
        QStringLiteral("Girilen Ürün Stok Kaydında Bulunmamakta! Lütfen Stoğunuzu Kontrol Ediniz.");
    p.emptyDocumentMessage = QStringLiteral("Fiş Tutarı Boş Kayıt Yapamazsınız....");
    p.noGoodsMessage = QStringLiteral("Fişte Ürün Hareketi Yapılmamış Fişi Kayıt Edemezsiniz");
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ ");
    p.closeAsks = documents::CloseQuestion::SaveOrNotWithLines;
    p.lineColumnsFromHeader = {QStringLiteral("DEPOKODU"), QStringLiteral("GIRISDEPOKODU"),
                               QStringLiteral("BOLUM"), QStringLiteral("ISYERI"),
                               QStringLiteral("SATICIKODU")};
    // Expenses, the general discount and the discount totals are there but not shown.
    p.hiddenFooter = {"m1",     "m2",         "m3",           "isk",         "DBEdit11",    "DBEdit5",
                      "otvtop", "RiskLimiti", "CariBakiyesi", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"};
    declareHeader(p);
    declareGrid(p);
    declareCommands(p);
    return p;
}

SalesTargetEditor::SalesTargetEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, salesTargetProfile(), std::move(login)) {
    // While the base constructor runs, a virtual call cannot reach this class, so the first header
    // would lack the defaults below. They are applied here, once the base and its login_ exist.
    headerDefaults(header());
}

// The base fills its defaults first and the target's values go over them; in the other order the
// base could overwrite them. The currency TL at rate 1 and the codes 1 for workplace and
// department spare the user fields that lineEntryRefusal demands. The representative gets no
// default here.
void SalesTargetEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DONEM", login_.period);
    header.set("DONEMKODU", login_.periodCode);
    header.set("BOLUM", 1.0);
    header.set("ISYERI", 1.0);
    header.set("DOVIZTURU", QStringLiteral("TL"));
    header.set("DOVIZKUR", 1.0);
    header.set("ISKORN", 0.0);
    header.set("USER", login_.userCode);
}

// Period and period code repeat the header's, and the account is zero with a null name, in keeping
// with a header that names no account.
void SalesTargetEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("DONEM", login_.period);
    line.set("DONEMKODU", login_.periodCode);
    line.set("FIRKOD", 0.0);
    line.set("FIRMAADI", QVariant());
}

// Settles the printed number before the base writes the header. If two windows both proposed 15
// and the other stored it first, this one takes a new proposal. A typed number that is already
// taken is replaced in the same way. A header that already holds its row is left alone, so a
// stored document keeps its printed number.
void SalesTargetEditor::headerUpsert() {
    // Another window that started with the same proposal and reached its grid first has the printed number.
    if (!holdsRow() && documents::printedNumberTaken(db_, profile_.tables, login_.company, profile_.type,
                                                     header().num("FATNO"), -1))
        header().set("FATNO", documents::proposedPrintedNumber(db_, profile_.tables, login_.company,
                                                               profile_.type, profile_.printedNumber));
    DocumentEditor::headerUpsert();
}

// Looks up workplace, department and representative of the current header in one row. EXISTS
// yields 1 or 0, while an unknown representative yields NULL and so an empty name. The parameters
// are three pairs of company and code, in the order of the subqueries.
SalesTargetEditor::HeaderReferences SalesTargetEditor::headerReferences() const {
    // One read for the three: the save asks them all before it writes, and each is a key lookup.
    const double workplace = header().num("ISYERI"), department = header().num("BOLUM");
    const auto rows = db_.rows(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM isyeritanimi WHERE SIRKOD = ? AND KODU = ?) AS WORKPLACE, "
            "EXISTS (SELECT 1 FROM bolumtanimi WHERE SIRKOD = ? AND KODU = ?) AS DEPARTMENT, "
            "(SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = ?) AS REPRESENTATIVE"),
        {login_.company, workplace, login_.company, department, login_.company, header().num("SATICIKODU")});
    HeaderReferences references;
    if (rows.empty())
        return references;
    const QVariantMap& row = rows.front();
    // Code 0 means nothing was chosen, so it is rejected even if the table has a row with that
    // code. The department follows the same rule.
    references.workplace = workplace != 0 && row.value(QStringLiteral("WORKPLACE")).toInt() == 1;
    references.department = department != 0 && row.value(QStringLiteral("DEPARTMENT")).toInt() == 1;
    references.representative = row.value(QStringLiteral("REPRESENTATIVE")).toString();
    return references;
}

// Returns the first rule the header breaks, together with the column concerned, or nothing when
// lines may be entered. The order decides which message the user sees when several fields are
// missing.
std::optional<SalesTargetEditor::Refusal> SalesTargetEditor::lineEntryRefusal() const {
    const auto refusal = [](const char* message, const char* column) {
        return Refusal{QString::fromUtf8(message), QString::fromLatin1(column)};
    };
    if (header().isEmpty("FISNO"))
        return refusal(
            "İşlem No Boş İşlem Yapamazsınız Lütfen  Üst Paneldeki Alanları  Doldurarak  Enter "
            "Tuşu İle Devam Ediniz",
            "FISNO");
    if (header().isEmpty("FATNO"))
        return refusal(
            "Belge No Boş İşlem Yapamazsınız Lütfen  Üst Paneldeki Alanları  Doldurarak  Enter "
            "Tuşu İle Devam Ediniz",
            "FATNO");
    // Read only after both numbers are known to be filled, so a header without them is refused
    // without a query.
    const HeaderReferences references = headerReferences();
    if (!references.workplace)
        return refusal("İş Yeri Seçmelisiniz", "ISYERI");
    if (!references.department)
        return refusal("Bölüm  Seçmelisiniz", "BOLUM");
    if (header().num("SATICIKODU") == 0)
        return refusal("Müşteri Temsilcisi Belirtmelisiniz", "SATICIKODU");
    if (header().text("DOVIZTURU").trimmed().isEmpty())
        return refusal("Döviz Türü Seçilmeden İşlem Yapamazsınız", "DOVIZTURU");
    if (header().isEmpty("DOVIZKUR"))
        return refusal("Döviz Kuru Girilmemiş ", "DOVIZKUR");
    return std::nullopt;
}

// Checks workplace and department again, because the header can change after the first line was
// entered. The lines passed in are not used. On success it leaves the representative's code and
// name for saveHeader.
std::optional<SalesTargetEditor::Refusal> SalesTargetEditor::saveRefusal(const std::vector<DocRow>&) const {
    // Cleared before the checks, so a refused save cannot leave behind a name from an earlier
    // attempt.
    checkedRepresentative_.reset();
    const HeaderReferences references = headerReferences();
    if (!references.workplace)
        return Refusal{QStringLiteral("İş Yeri Seçmelisiniz"), QStringLiteral("ISYERI")};
    if (!references.department)
        return Refusal{QStringLiteral("Bölüm  Seçmelisiniz"), QStringLiteral("BOLUM")};
    // The code is kept with the name so that saveHeader can tell whether the name still belongs to
    // its header. An empty name is kept too, which avoids a second query for an unknown code.
    checkedRepresentative_.emplace(header().num("SATICIKODU"), references.representative);
    return std::nullopt;
}

// Fills the columns the user does not enter, just before the header is stored. It is const towards
// the editor apart from the remembered representative, which it uses up.
void SalesTargetEditor::saveHeader(DocRow& header, const DocRow&, int) const {
    // These are written as zeros on each save, so a value that came in by another way does not
    // stay in the stored header.
    for (const char* column : {"FIRKOD", "HESAPTURU", "MERKEZHESAP", "FIRMAGRUPKODU", "FIRMAALTGRUPKODU",
                               "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"})
        header.set(column, 0.0);
    header.set("USER", login_.userCode);
    header.set("SIRKETADI", login_.companyName);
    // The checks of this save read the name with the references; a header naming another representative
    // reads its own.
    const double representative = header.num("SATICIKODU");
    // If the check read code 12 and the header still says 12, the remembered name is used; if it
    // now says 15, or no check ran, the name is read from the database.
    header.set("SATICIADI", checkedRepresentative_ && checkedRepresentative_->first == representative
                                ? checkedRepresentative_->second
                                : documents::representativeName(db_, login_.company, representative));
    // The name serves one save only. The next one reads it again and so picks up a representative
    // renamed in between.
    checkedRepresentative_.reset();
    // Only a zero is replaced by 3; another value already in the header survives a new save.
    if (header.num("Kalan") == 0)
        header.set("Kalan", 3.0);
}

// Marks the tracking row as saved and brings its account and date in line with the header. Being
// an UPDATE, it does nothing when no tracking row exists; startTracking is what creates one. The
// description is left as it is.
void SalesTargetEditor::saveHook(const DocRow& header) {
    db_.exec(
        QStringLiteral("UPDATE stokfistakipfat SET DURUM = 2, FIRKOD = ?, FIRMAADI = ?, TARIH = ? WHERE ") +
            kTrackingKey,
        QVariantList{header.value("FIRKOD"), header.value("FIRMAADI"), header.value("FISTAR")} +
            trackingKey(login_, header.num("FISNO")));
}

// The number comes from the stored row handed in and not from the header in the window, so the
// tracking row removed is that of the document being deleted.
void SalesTargetEditor::deleteHook(const DocRow& stored) {
    db_.exec(QStringLiteral("DELETE FROM stokfistakipfat WHERE ") + kTrackingKey,
             trackingKey(login_, stored.num("FISNO")));
}

// Removes the tracking row of a document that was started but never got a line. Both line lists
// must be empty: a stored document whose lines were only removed on the screen still has loaded
// lines, so its tracking row stays. Without a number there is no key to delete by. The key is read
// before the base closes.
bool SalesTargetEditor::close() {
    if (lines().empty() && loadedLines().empty() && !header().isEmpty("FISNO"))
        db_.exec(QStringLiteral("DELETE FROM stokfistakipfat WHERE ") + kTrackingKey,
                 trackingKey(login_, header().num("FISNO")));
    return DocumentEditor::close();
}

// Keeps a price already on the line when its item code is looked up again. The base may put the
// card's price into FIYATI, so the old one is read first. With 45 on the line and no positive
// USDSATIS on the card, 45 is put back; with 0.50 on the line, the result of the base stands.
SalesTargetEditor::LineResult SalesTargetEditor::lineLookupCode(int row) {
    const double price = lines()[std::size_t(row)].num("FIYATI");
    const LineResult result = DocumentEditor::lineLookupCode(row);
    // Nothing needs restoring when the lookup did not update the line or the old price was below
    // the limit.
    if (result != LineResult::Updated || price < 1)
        return result;
    const QVariant foreign =
        db_.scalar(QStringLiteral("SELECT USDSATIS FROM stok WHERE SIRKOD = ? AND KODU = ?"),
                   {login_.company, lines()[std::size_t(row)].text("MALKODU")});
    // An item with a positive USDSATIS keeps what the base worked out. A null value converts to 0
    // and so goes on to the restoring below.
    if (foreign.toDouble() > 0)
        return result;
    // The line is indexed afresh instead of through a reference held across the base call, which
    // would dangle if that call made the vector reallocate.
    lines()[std::size_t(row)].set("FIYATI", price);
    // Setting the cell alone would leave the line with figures worked out from the card's price,
    // so the price goes through the same handling as an entry in that cell, whose result is
    // returned.
    return DocumentEditor::lineLookupCell(row, QStringLiteral("FIYATI"));
}

// Creates the tracking row in state 1, with account 0 and no account name written directly in the
// SQL; the other ten columns are bound. INSERT IGNORE leaves a row with the same unique key
// untouched, so a repeated call does not set a saved document back to 1. The description starts as
// the screen's caption, to which a cancellation later adds its prefix.
void startTracking(db::Database& db, const documents::DocumentEditor& document) {
    const DocRow& h = document.header();
    const documents::EditorLogin& who = document.login();
    db.exec(
        QStringLiteral("INSERT IGNORE INTO stokfistakipfat (SIRKOD, DONEM, DONEMKODU, FISNO, FISTUR, FATNO, "
                       "TARIH, DURUM, ACIKLAMA, FIRKOD, FIRMAADI, KULLANICIKODU, KULLANICIADI) VALUES (?, ?, "
                       "?, ?, ?, ?, ?, 1, ?, 0, NULL, ?, ?)"),
        {who.company, who.period, who.periodCode, h.num("FISNO"), kSalesTargetType, h.value("FATNO"),
         h.value("FISTAR"), db::fitToColumn(db, "stokfistakipfat", "ACIKLAMA", document.profile().caption),
         db::fitToColumn(db, "stokfistakipfat", "KULLANICIKODU", who.userCode),
         db::fitToColumn(db, "stokfistakipfat", "KULLANICIADI", who.userName)});
}

// Cancels a stored target or takes its cancellation back, depending on the mark it was loaded
// with. The question comes before the transaction, so no row stays locked while the user decides.
// Header, lines and tracking row change in one transaction. The function works on the database
// only and leaves the document in memory as it was.
documents::CommandResult salesTargetCancel(documents::DocumentEditor& document,
                                           const documents::CommandServices& services) {
    using documents::CommandResult;
    db::Database& db = document.database();
    const documents::EditorLogin& who = document.login();
    const documents::DocumentKey key = documents::keyOf(document.header());
    const QString unsaved = QStringLiteral("Kaydedilmemiş Fişi İptal Edemezsiniz!");
    if (!document.isLoaded())
        return CommandResult::refused(unsaved);
    // The stored mark says which way (as loaded; the transaction finds it unchanged): a document just opened
    // is cancelled unless it already is.
    const bool cancel = document.header().num("IPTAL") != 1;
    const QString question =
        cancel ? QStringLiteral("Bu Faturayı İPTAL etmek İstediğinizden Eminmisiniz ?")
               : QStringLiteral("Bu Faturanın İPTALİNİ Geri Almak İstediğinizden Eminmisiniz ?");
    // A declined question returns a refusal without text, as the user needs no message about their
    // own answer.
    if (!services.prompter.confirm(question, QString::fromLatin1(documents::kAttentionTitle)))
        return CommandResult::refused({});
    try {
        // The block can run again after a conflict, so it begins its own transaction and locks the
        // header anew each time. Nothing outside it may be changed here, or a repeat would apply
        // that change twice. An empty optional means success; a value is the refusal to pass on.
        const auto refused = db::retryOnConflict(db, [&]() -> std::optional<CommandResult> {
            db::Transaction transaction(db);
            // The header row is locked before it is compared, so the values checked cannot change
            // before the updates. A row that has gone meanwhile is answered like an unsaved
            // document.
            const auto locked = documents::lockHeader(db, document.profile().tables, key);
            if (!locked)
                return CommandResult::refused(unsaved);
            const QString counter = QString::fromLatin1(db::kChangeCounterColumn);
            // A counter that differs from the loaded one means another window has changed the
            // document, so the user's answer no longer refers to the current state. This and the
            // other refusals return before anything is written.
            if (!db::unchangedSince(locked->value(counter), document.header().value(counter)))
                return CommandResult::refused(db::staleWindowMessage());
            // Another window went first the same way.
            if ((locked->num("IPTAL") != 1) != cancel)
                return CommandResult::refused(db::staleWindowMessage());
            const double iptal = cancel ? 1.0 : 0.0;
            const QVariantList where{key.company, key.type, key.number};
            db.exec(QStringLiteral(
                        "UPDATE stkdethedef SET IPTAL = ? WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                    QVariantList{iptal} + where);
            // COALESCE lets a header whose SURUM is still null start at 1; without it, NULL + 1
            // would stay NULL.
            db.exec(QStringLiteral(
                        "UPDATE stkfishedef SET IPTAL = ?, SURUM = COALESCE(SURUM, 0) + 1 WHERE SIRKOD "
                        "= ? AND FISTUR = ? AND FISNO = ?"),
                    QVariantList{iptal} + where);
            // The prefix has six characters and SUBSTRING counts from 1, so position 7 is the
            // first one after it: "İptal-SATIŞ" becomes "SATIŞ" again. A longer or shorter prefix
            // needs another position. COALESCE is needed because CONCAT with a NULL gives NULL.
            // LEFT limits the result to 50 characters, which leaves 44 for the text beside the
            // prefix.
            const QString prefix = QStringLiteral("İptal-");
            const QString description = cancel ? QStringLiteral("CONCAT(?, COALESCE(ACIKLAMA, ''))")
                                               : QStringLiteral("SUBSTRING(ACIKLAMA, 7)");
            // The order follows the placeholders of the finished statement: state, prefix,
            // account, account name, key. The prefix is added only when cancelling, because the
            // SUBSTRING form has no placeholder and an extra value would shift all that follow.
            QVariantList params;
            params << (cancel ? 5 : 6);
            if (cancel)
                params << prefix;
            params << locked->value("FIRKOD") << locked->value("FIRMAADI");
            db.exec(
                QStringLiteral("UPDATE stokfistakipfat SET DURUM = ?, ACIKLAMA = LEFT(%1, 50), FIRKOD = ?, "
                               "FIRMAADI = ? WHERE ")
                        .arg(description) +
                    kTrackingKey,
                params + trackingKey(who, key.number));
            // Until this point nothing is final, so an error in one of the three updates cannot
            // leave header, lines and tracking row disagreeing.
            transaction.commit();
            return std::nullopt;
        });
        if (refused)
            return *refused;
    } catch (const db::DbError& error) {
        // A database error that leaves the retrying call ends up here and becomes a failed command
        // with its message, so it does not travel on to the caller as an exception.
        return CommandResult::failed(error.message());
    }
    return {};
}

}  // namespace zitra::reports
