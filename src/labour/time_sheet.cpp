/*
 * Works out a wage sheet whose lines are workers, with days and hours priced from the worker's
 * account or from a wage card. The profile sets up the shared DocumentEditor, and TimeSheetEditor
 * supplies what differs for its header, lines and saving. An edited cell goes to lineLookupCell,
 * which compares the line with its mirror copy, fills in what depends on the cell, has lineFigures
 * recompute the amounts and ends in finished(), which brings the mirror up to date. TUTAR has to
 * be right before lineFigures runs, since the other amounts are derived from it.
 */
#include "labour/time_sheet.h"

#include "documents/family/account_entry.h"
#include "documents/family/line_calc.h"
#include "labour/labour_profile.h"

namespace zitra::labour {

using documents::DocRow;
using documents::DocumentEditor;
using documents::EditorCommand;

namespace {

// Code of the wage card that workerDefaults puts on a worker's line. If the company has no such
// card the kind stays empty, and saveRefusal holds the sheet back until one is entered.
const QString kDefaultKind = QStringLiteral("1");

}  // namespace

documents::DocumentProfile timeSheetProfile() {
    using namespace documents;
    DocumentProfile p;
    // Comes before the assignments below, so that what this sheet sets for itself stands over the
    // shared labour defaults.
    labourSlipDefaults(p, {{EditorCommand::AllPersonnel, "Tüm Personeli Aktar"}}, true);
    p.type = 350;
    p.className = QString::fromLatin1(kTimeSheetClass);
    p.caption = QStringLiteral("Yevmiye Fişi");
    p.auditScreenName = QStringLiteral("YEVMİYE FİŞİ");
    p.audit = documents::AuditRows::None;
    p.reservation = HeaderReservation::OnLeavingNumber;
    p.movementText = QStringLiteral("350");
    // There is no account in the header; the workers on the lines are the accounts, hence a ledger
    // row for each line.
    p.headerAccount = false;
    p.ledger = LedgerPolicy::OneRowPerLine;
    p.unknownAccountMessage = QStringLiteral("Cari Hesap Belirtmediniz");
    p.lineCards = LineCardSource::OwnTable;
    p.lineCardTable = QStringLiteral("yevmiye");
    p.unknownLineCardMessage = QStringLiteral("Hatalı İşlem Kodu");
    p.auditLineText = QStringLiteral("YEVMİYE FİŞİ");
    p.listClass = QStringLiteral("Tyevmiyefisleri_listesi");
    // A pointer to a member, not a value: it names the field of the session data through which the
    // slip list learns that it has to refresh.
    p.listRefreshFlag = &session::TSirketBilgileri::LabourSlipListRefresh;
    p.afterSave = AfterCommand::Close;
    p.afterDelete = AfterCommand::Close;
    p.fixedPrintTemplate = QStringLiteral("WRAPOR\\yevmiyefisi.prt");
    p.deleteQuestion = QStringLiteral("Bodroyu Silmek İstiyormusunuz ?");
    p.changedCloseQuestion = QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTEMİSİNİZ ");
    p.unsavedCloseQuestion = QStringLiteral("EKRANDAKİ BİLGİYİ   KAYDETMEK İSTEMİSİNİZ ");
    p.entryColumn = QStringLiteral("FIRKOD");
    p.memberCommands = {EditorCommand::AllPersonnel};
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Bordro No", K::Number},
        {"FISTAR", "Tarihi", K::Date},
        {"TGKODU", "Ticari İs.Grubu", K::Lookup, false, {}, "ticarigrup"},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"SATICIKODU", "Müşt.Temsilcisi", K::Lookup, false, {}, "satici"},
    };
    const QString grid = QString::fromLatin1(kToGrid);
    // Entry goes from FISNO to FATNO, on to FISTAR and then into the grid. Header fields not named
    // here, such as ACIKLAMA, get empty keys and step 0 from value() in the loop below.
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"FISTAR", {}, {}, true}},
        {"FISTAR", {grid, {}, grid}},
    };
    const QHash<QString, int> steps{{"FISTAR", 5}};
    for (HeaderField& field : p.headerFields) {
        field.keys = keys.value(field.column);
        field.checkStep = steps.value(field.column);
    }
    p.gridColumns = {
        {"FIRKOD", "P.Kodu"},
        {"FIRMAADI", "Personel Adı"},
        {"MALKODU", "İşlem Kodu", false, {}, true},
        {"MALADI", "İşlem Türü"},
        {"MIKTAR", "Gün"},
        {"PARCASAYIS", "Saat"},
        {"FIYATI", "Yevmiye Ücreti"},
        {"ALISFIYATI", "Saat Ücreti"},
        {"TUTAR", "Tutar"},
        {"ACIKLAMA", "Açıklama"},
    };
    // Goes by position: FIRKOD has to stay the first grid column, or the message lands on another
    // one.
    p.gridColumns[0].wholeNumberMessage = QStringLiteral("Cari Hesap Belirtmediniz");
    return p;
}

TimeSheetEditor::TimeSheetEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, timeSheetProfile(), std::move(login)) {
    // While the base constructor runs, a virtual call does not reach this class, so this sheet's
    // own header values are set here.
    headerDefaults(header());
}

// The second number is dropped: whatever the caller passes, the base gets 0.
bool TimeSheetEditor::openExisting(double documentNumber, double) {
    return DocumentEditor::openExisting(documentNumber, 0);
}

void TimeSheetEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DOVIZTURU", QStringLiteral("TL"));
    // The rate must not be left at zero: lineFigures passes it on as the header rate, and a typed
    // TUTAR is divided by it to get DOVIZFIYATI.
    header.set("DOVIZKUR", 1.0);
    header.set("KASAKODU", 1.0);
    header.set("USER", login_.userCode);
    header.set("Bankaadi", QString());
}

void TimeSheetEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    // The lines name their workers; nothing of a header account.
    line.set("FIRKOD", QVariant());
    // Left empty together with FIRKOD, which is part of how bringInAllPersonnel recognises a line
    // that is still free.
    line.set("FIRMAADI", QVariant());
    line.set("TIP", QVariant());
    line.set("OZELKODU", line.value("SIRA"));
}

// Looks the code up within the login's company and returns the full row, or nothing when the code
// is not on file. It queries the database on each call.
std::optional<QVariantMap> TimeSheetEditor::wageCard(const QString& code) const {
    const auto rows = db_.rows(QStringLiteral("SELECT * FROM yevmiye WHERE SIRKOD = ? AND KODU = ?"),
                               {login_.company, code});
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Derives discounts, taxes and net amounts from the line's TUTAR, which it does not compute
// itself. Callers set TUTAR, the ISK rates, KDV and OTV first.
void TimeSheetEditor::lineFigures(DocRow& line) const {
    documents::LineCalcInput input;
    input.amount = line.num("TUTAR");
    // The second discount is kept on the line but not applied.
    input.discounts = {line.num("ISK1"), 0.0, line.num("ISK3"), line.num("ISK4"), line.num("ISK5")};
    input.specialTaxRate = line.num("OTV");
    input.vatRate = line.num("KDV");
    input.generalPercent = documents::generalPercentOf(header().value("ISKORN"));
    input.headerRate = header().num("DOVIZKUR");
    documents::writeLineCalc(line, input);
    // Has to follow writeLineCalc, so that the second discount shows no amount even when ISK2
    // holds a rate.
    line.set("ISK2TUTARI", 0.0);
}

// Days and hours each at their own wage: 2 days at 850 and 3 hours at 120 give 1700 + 360 = 2060.
void TimeSheetEditor::arithmetic(DocRow& line) const {
    line.set("TUTAR",
             line.num("MIKTAR") * line.num("FIYATI") + line.num("PARCASAYIS") * line.num("ALISFIYATI"));
    lineFigures(line);
}

// Fills a line from the worker's account, overwriting kind, wages and days. The wages are the
// worker's own and not the card's: with 850 on the account and 700 on the card, one day comes to
// 850.
void TimeSheetEditor::workerDefaults(DocRow& line, const QVariantMap& worker) const {
    const auto w = [&worker](const char* column) { return worker.value(QString::fromLatin1(column)); };
    line.set("FIRKOD", w("FIRKOD"));
    line.set("FIRMAADI", w("FIRMAADI"));
    const auto kind = wageCard(kDefaultKind);
    line.set("MALKODU", kind ? kind->value(QStringLiteral("KODU")) : QVariant());
    line.set("BARKODU", kind ? kind->value(QStringLiteral("KODU")) : QVariant());
    line.set("MALADI", kind ? kind->value(QStringLiteral("ADI")) : QVariant());
    line.set("BIRIMI", QStringLiteral("ADET"));
    line.set("FIYATI", w("DEVREDENBORC"));
    line.set("ALISFIYATI", w("DEVREDENALACAK"));
    line.set("MIKTAR", 1.0);
    line.set("ISK1", w("ISKONTO"));
    line.set("HESAPTURU", w("HESAPTURU"));
    line.set("MERKEZHESAP", w("MERKEZHESAP"));
    line.set("FIRMAGRUPKODU", w("FGRUP"));
    line.set("FIRMAALTGRUPKODU", w("FIRMAALTGRUP"));
    line.set("FIRMAALTGRUPKODU1", w("FIRMAALTGRUP1"));
    line.set("FIRMAALTGRUPKODU2", w("FIRMAALTGRUP2"));
    // Hours already on the line stay and count again once a day, hour or wage cell is worked out.
    line.set("TUTAR", line.num("MIKTAR") * line.num("FIYATI"));
    lineFigures(line);
}

// Ends an edit. The comparison has to come before the sync, because afterwards line and mirror are
// equal and no change would be seen. A cell put back to its old value thus counts as Unchanged,
// and the document is not marked.
DocumentEditor::LineResult TimeSheetEditor::finished(int row) {
    const bool changed = !(lines()[std::size_t(row)] == mirror()[std::size_t(row)]);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

DocumentEditor::LineResult TimeSheetEditor::lineLookupCode(int row) {
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    // The same code again fetches nothing, so wages altered by hand on the line survive passing
    // through the cell.
    if (line.text("MALKODU") == before.text("MALKODU"))
        return finished(row);
    const auto card = wageCard(line.text("MALKODU"));
    // A code not on file: the previous one comes back without a word.
    if (!card) {
        line.set("MALKODU", before.value("MALKODU"));
        return finished(row);
    }
    const auto c = [&card](const char* column) { return card->value(QString::fromLatin1(column)); };
    // Another kind of work starts again from zero days and amount, while a card of the same name
    // keeps them. Hours in PARCASAYIS stay either way.
    if (c("ADI").toString() != line.text("MALADI")) {
        line.set("TUTAR", 0.0);
        line.set("MIKTAR", 0.0);
    }
    // The card's prices replace the wages taken from the worker's account. TUTAR is not worked out
    // from them here; that happens when a day, hour or wage cell is next looked up.
    line.set("FIYATI", c("SFIYAT1"));
    line.set("ALISFIYATI", c("SFIYAT1TEMP"));
    line.set("MALADI", c("ADI"));
    line.set("BARKODU", c("BARKODU"));
    line.set("Uretici", c("URETICIKODU"));
    line.set("STOKGRUPKODU", c("GRUPKODU"));
    line.set("STOKGRUPKODU1", c("GRUPKODU1"));
    line.set("STOKGRUPKODU2", c("GRUPKODU2"));
    line.set("ISK2", c("ALISISKONTO"));
    line.set("KDV", c("KDV"));
    line.set("OTV", c("OTV"));
    line.set("DOVIZTURU", c("DOVIZTURU"));
    line.set("BIRIMI", c("BIRIM"));
    // The first discount belongs to the worker and not to the card. For an account not found, name
    // and discount stay as they were.
    if (const auto worker = documents::findAccount(db_, login_.company, line.num("FIRKOD"))) {
        line.set("FIRMAADI", worker->value(QStringLiteral("FIRMAADI")));
        line.set("ISK1", worker->value(QStringLiteral("ISKONTO")));
    }
    line.set("USER", login_.userCode);
    lineFigures(line);
    return finished(row);
}

DocumentEditor::LineResult TimeSheetEditor::fillKind(int row, const QVariantMap& card) {
    DocRow& line = lines()[std::size_t(row)];
    const auto c = [&card](const char* column) { return card.value(QString::fromLatin1(column)); };
    line.set("MALKODU", c("KODU"));
    line.set("BARKODU", c("BARKODU"));
    line.set("MALADI", c("ADI"));
    line.set("BIRIMI", c("BIRIM"));
    line.set("Uretici", c("URETICIKODU"));
    // Needed here because MALADI already holds the card's name, so lineLookupCode sees no change
    // of name and would leave the days. If the line had this code before, the lookup stops early
    // and the wages stay.
    line.set("MIKTAR", 0.0);
    return lineLookupCode(row);
}

DocumentEditor::LineResult TimeSheetEditor::lineLookupCell(int row, const QString& column) {
    if (column == QLatin1String("MALKODU"))
        return lineLookupCode(row);
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    if (column == QLatin1String("FIRKOD")) {
        const auto worker = documents::findAccount(db_, login_.company, line.num("FIRKOD"));
        // An unknown number above 0 is reported, and the mirror keeps the old line. An empty or
        // zero number is let through as a line not yet filled in; saveRefusal catches it later.
        if (!worker)
            return line.num("FIRKOD") > 0 ? LineResult::NoAccount : finished(row);
        // Runs even when the number is the same as before, so entering it again resets the line to
        // one day at the account's wages.
        workerDefaults(line, *worker);
        return finished(row);
    }
    if (column == QLatin1String("MALADI")) {
        // The name follows from the code, so text typed over it is undone.
        line.set("MALADI", before.value("MALADI"));
        return finished(row);
    }
    const bool changed = line.value(column) != before.value(column);
    if (column == QLatin1String("TUTAR")) {
        if (changed) {
            const double days = line.num("MIKTAR");
            // A typed amount is turned back into a day wage: 1700 for 2 days gives 850. With no
            // days the wage becomes 0 instead of a division by zero.
            line.set("FIYATI", days == 0 ? 0.0 : line.num("TUTAR") / days);
            const double rate = header().num("DOVIZKUR");
            line.set("DOVIZFIYATI", rate == 0 ? 0.0 : line.num("FIYATI") / rate);
            lineFigures(line);
        }
        return finished(row);
    }
    const bool quantityOrWage = column == QLatin1String("MIKTAR") || column == QLatin1String("PARCASAYIS") ||
                                column == QLatin1String("FIYATI") || column == QLatin1String("ALISFIYATI");
    // A wage cell is worked out even when unchanged. The other three cells need a change, or a
    // TUTAR that differs from days times day wage, as after workerDefaults on a line with another
    // amount.
    if (quantityOrWage && (changed || column == QLatin1String("FIYATI") ||
                           line.num("MIKTAR") * line.num("FIYATI") != line.num("TUTAR")))
        arithmetic(line);
    return finished(row);
}

// Adds a line for each active personnel account with a day wage, in order of number, and returns
// how many workers were found, which may be 0.
int TimeSheetEditor::bringInAllPersonnel() {
    const auto workers = db_.rows(
        QStringLiteral("SELECT * FROM firma WHERE SIRKOD = ? AND DURUMU = 'Aktif' AND DEVREDENBORC > 0 AND "
                       "HESAPTURADI = 'PERSONEL' ORDER BY FIRKOD"),
        {login_.company});
    for (const QVariantMap& worker : workers) {
        // A blank last line is filled instead of being left standing above the new ones, where
        // saveRefusal would reject it for its missing worker.
        const bool blankLast = !lines().empty() && lines().back().num("FIRKOD") == 0 &&
                               lines().back().isEmpty("MALKODU") && lines().back().isEmpty("FIRMAADI");
        const int row = blankLast ? int(lines().size()) - 1 : appendLine();
        // Taken after appendLine, since adding a line can move the rows and leave an earlier
        // reference dangling.
        DocRow& line = lines()[std::size_t(row)];
        workerDefaults(line, worker);
        for (const char* column : {"STOKOZELKODU", "STOKGRUPKODU", "STOKGRUPKODU1", "STOKGRUPKODU2"})
            line.set(column, 0.0);
        line.set("DOVIZTURU", QStringLiteral("TL"));
        line.set("DOVIZKURU", 1.0);
        line.set("ACIKLAMA", header().value("ACIKLAMA"));
        finished(row);
    }
    return int(workers.size());
}

// Keeps the user out of the grid until the header has a Bordro number; the second value names the
// field that is at fault.
std::optional<DocumentEditor::Refusal> TimeSheetEditor::lineEntryRefusal() const {
    if (header().isEmpty("FATNO") || header().num("FATNO") == 0)
        return Refusal{
            QStringLiteral("Fiş No Boş. İşlem Yapamazsınız Lütfen Üst Paneldeki Alanları Doldurarak  "
                           "Enter Tuşu İle Devam Ediniz"),
            QStringLiteral("FATNO")};
    return std::nullopt;
}

// Returns the first line that fails, with its column and row index. A kind of "0" counts as none,
// and an empty sheet passes this check.
std::optional<DocumentEditor::Refusal> TimeSheetEditor::saveRefusal(const std::vector<DocRow>& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const DocRow& line = lines[i];
        if (line.num("FIRKOD") <= 0)
            return Refusal{QStringLiteral("Cari Hesap Belirtmediniz"), QStringLiteral("FIRKOD"), int(i)};
        if (line.isEmpty("MALKODU") || line.text("MALKODU") == QLatin1String("0"))
            return Refusal{QStringLiteral("İşlem Türünü  Belirtmediniz"), QStringLiteral("MALKODU"), int(i)};
    }
    return std::nullopt;
}

void TimeSheetEditor::saveLine(DocRow& line, const DocRow& header) const {
    const QDate date = header.value("FISTAR").toDate();
    // Stores the day of the month: 17 March gives 17, a missing or invalid date 0.
    line.set("IRSNO", date.isValid() ? double(date.day()) : 0.0);
    // Set in lineDefaults too; copied again so that the stored value matches the SIRA the line has
    // when saved.
    line.set("OZELKODU", line.value("SIRA"));
    line.set("BIRIMMIKTARTEMP", 0.0);
}

}  // namespace zitra::labour
