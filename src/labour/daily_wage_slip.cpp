/*
 * Describes the foreman's daily wage slip and runs its editing on top of the shared document
 * editor. dailyWageProfile supplies the fixed settings; DailyWageEditor adds defaults, the wage
 * and amount of a line, the service fee and the columns forced at saving. Both line lookups end in
 * lineLookupCell, which compares the line with its mirror to tell a typed amount from a computed
 * one, and applyServiceFee sends its line down the same path. Rates and the fee are looked up with
 * the header's FIRKOD, the fee also with FISTAR, so these have to be filled first.
 */
#include "labour/daily_wage_slip.h"

#include <QHash>

#include "documents/family/account_entry.h"
#include "documents/family/document_store.h"
#include "documents/family/line_calc.h"
#include "documents/family/number_text.h"
#include "labour/labour_profile.h"

namespace zitra::labour {

using documents::DocRow;
using documents::DocumentEditor;

namespace {

const QString kWageCode = QStringLiteral("999yevmiye");
const QString kOtherLine = QStringLiteral("Diğer");

// The rate of each kind the foreman's card keeps (the card's tab "Çavuş Yevmiye").
const QHash<QString, QString>& rateColumns() {
    // Built once, on the first call, and shared afterwards. Male days, female days and the service
    // have no entry, so cardRate returns none for them and their wage stays as entered.
    static const QHash<QString, QString> columns{
        {QString::fromUtf8(kWorkerDays), QStringLiteral("DEVREDENBORC")},
        {QString::fromUtf8(kOvertimeHours), QStringLiteral("DEVREDENALACAK")},
        {QString::fromUtf8(kForemanDay), QStringLiteral("DOVDEVREDENBORC")},
    };
    return columns;
}

}  // namespace

documents::DocumentProfile dailyWageProfile() {
    using namespace documents;
    DocumentProfile p;
    // Runs first, so that the settings below override the shared defaults and not the other way
    // round.
    labourSlipDefaults(p, {}, false);
    p.type = 300;
    p.className = QString::fromLatin1(kDailyWageClass);
    p.opening = session::Opening::Maximised;
    p.caption = QStringLiteral("Çavuş Yevmiye Girişi");
    p.auditScreenName = QStringLiteral("YEVMİYE FİŞİ");
    // A stored line is traced as edited and then, like every line written, as a wage line.
    p.lineAudit = {QStringLiteral("DÜZENLEME"),
                   QStringLiteral("YEVMİYE SATIRI EKLENDİ"),
                   true,
                   QStringLiteral("FİŞ NO:"),
                   QStringLiteral("TARIH:"),
                   QStringLiteral("KODU:"),
                   QStringLiteral("TÜRÜ:"),
                   QStringLiteral("MIKTAR:")};
    p.reservation = HeaderReservation::OnOpening;
    p.movementText = QStringLiteral("300");
    p.ledger = LedgerPolicy::OneRowNamingDocument;
    p.riskCheck = true;
    p.riskQuestion = QStringLiteral("Cari YTL Risk Limitini Aşıyor, İşleme Devametmek İstermisiniz ?");
    p.noAccountMessage = QStringLiteral("Çavuş  Hesap Kodu Belirtilmemiş ");
    p.unknownAccountMessage = p.noAccountMessage;
    // Every line carries the one labour code and no card.
    p.lineCards = LineCardSource::None;
    p.deleteNeedsRole = false;
    p.cancelled.remove = QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!");
    p.auditLineText = QStringLiteral("YEVMİYE FİŞİ");
    p.listClass = QStringLiteral("Tyevmiyefisleri_listesi");
    p.listRefreshFlag = &session::TSirketBilgileri::DailyWageListRefresh;
    p.afterSave = AfterCommand::NewDocument;
    p.afterDelete = AfterCommand::NewDocument;
    p.fixedPrintTemplate = QStringLiteral("wındowsrapor\\Yevmiye.prt");
    p.deleteQuestion = QStringLiteral("Fişi Silmek İstiyormusunuz ?");
    p.entryColumn = QStringLiteral("MALADI");
    using K = FieldKind;
    p.headerFields = {
        {"FISNO", "İşlem No", K::Number, true},
        {"FATNO", "Belge No", K::Number},
        {"FISTAR", "Tarihi", K::Date},
        {"FIRKOD", "Çavuş  Kodu", K::Number},
        {"FIRMAADI", "Çavuş  Adı", K::Text, true},
        {"ACIKLAMA", "Açıklama", K::Text},
        {"SOZLESMENO", "Sözleşme", K::Number},
        {"POSZISYON", "Özel Kodu", K::Number},
        {"DOVIZTURU", "Döviz Türü", K::Text, true},
        {"DOVIZKUR", "Döviz Kuru", K::Number},
    };
    // Both tables are matched to headerFields by column name in the loop below. A field without an
    // entry silently gets the default: FISNO, for one, has no step and ends up with 0.
    const QHash<QString, int> steps{{"FIRMAADI", 7}, {"POSZISYON", 11}, {"DOVIZTURU", 12}, {"DOVIZKUR", 13}};
    const QString grid = QString::fromLatin1(kToGrid);
    const QHash<QString, HeaderKeys> keys{
        {"FISNO", {"FATNO", {}, "FATNO"}},
        {"FATNO", {"FISTAR", {}, {}, true}},
        {"FISTAR", {"FIRKOD", "FATNO", "FIRKOD"}},
        {"FIRKOD", {"ACIKLAMA", {}, {}}},
        {"FIRMAADI", {"ACIKLAMA", "FIRKOD", "ACIKLAMA"}},
        {"ACIKLAMA", {"SOZLESMENO", "FIRMAADI", "SOZLESMENO"}},
        {"SOZLESMENO", {"POSZISYON", "ACIKLAMA", "POSZISYON"}},
        {"POSZISYON", {"DOVIZTURU", {}, {}}},
        {"DOVIZTURU", {"DOVIZKUR", {}, {}}},
        {"DOVIZKUR", {grid, "DOVIZTURU", grid}},
    };
    for (HeaderField& field : p.headerFields) {
        field.checkStep = steps.value(field.column);
        field.keys = keys.value(field.column);
    }
    // The drop-down offers the very constants that cardRate and applyServiceFee compare with the
    // line's text. The comparison is exact, down to double spaces, so changing a constant cuts
    // stored lines off from it.
    p.gridColumns = {
        {"MALADI",
         "Çalışan Bay / Bayan",
         false,
         {QString::fromUtf8(kMaleDays), QString::fromUtf8(kFemaleDays), QString::fromUtf8(kOvertimeHours),
          QString::fromUtf8(kService), QString::fromUtf8(kForemanDay), QString::fromUtf8(kWorkerDays)}},
        {"MIKTAR", "Kişi Sayısı "},
        {"FIYATI", "Yevmiye Tutarı"},
        {"TUTAR", "Toplam Tutar"},
        {"ACIKLAMA", "Mevki"},
    };
    return p;
}

std::optional<ServiceRegion> dayServiceRegion(db::Database& db, const QString& company, const QDate& day,
                                              double foreman) {
    // The inner query settles on one region before the join. With intakes of 1200 and 900 in
    // region 4 and one of 2000 in region 7, region 4 wins by 2100 to 2000. The left join keeps the
    // winner even without a row in bolgetanimi; name and fee then come out as an empty text and 0.
    const auto rows =
        db.rows(QStringLiteral(
                    "SELECT k.BOLGEKODU, b.BOLGEADI, b.SERVIS FROM (SELECT BOLGEKODU, SUM(BURUT) AS BURUT "
                    "FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 AND GIRISTARIHI = ? AND CAVUSKODU = ? "
                    "AND BURUT > 0 GROUP BY BOLGEKODU ORDER BY BURUT DESC, BOLGEKODU LIMIT 1) k "
                    "LEFT JOIN bolgetanimi b ON b.IDNO = k.BOLGEKODU"),
                {company, day, foreman});
    if (rows.empty())
        return std::nullopt;
    const QVariantMap& row = rows.front();
    return ServiceRegion{row.value(QStringLiteral("BOLGEKODU")).toDouble(),
                         row.value(QStringLiteral("BOLGEADI")).toString(),
                         row.value(QStringLiteral("SERVIS")).toDouble()};
}

DailyWageEditor::DailyWageEditor(db::Database& db, documents::EditorLogin login)
    : DocumentEditor(db, dailyWageProfile(), std::move(login)) {
    // A virtual call made while the base class is being constructed does not reach this class, so
    // the slip's own defaults are applied here, once login_ is in place.
    headerDefaults(header());
}

void DailyWageEditor::headerDefaults(DocRow& header) const {
    DocumentEditor::headerDefaults(header);
    header.set("DOVIZTURU", QStringLiteral("TL"));
    header.set("DOVIZKUR", 1.0);
    header.set("USER", login_.userCode);
    header.set("IRSTAR", login_.workDate);
    header.set("Bankaadi", QString());
}

void DailyWageEditor::lineDefaults(DocRow& line) const {
    DocumentEditor::lineDefaults(line);
    line.set("SOZLESMENO", header().value("SOZLESMENO"));
    line.set("TIP", kOtherLine);
    line.set("USER", login_.userCode);
}

std::optional<double> DailyWageEditor::cardRate(const QString& kind) const {
    const auto column = rateColumns().constFind(kind);
    if (column == rateColumns().cend())
        return std::nullopt;
    // No rate and a rate of 0 differ for the caller: with none it leaves the wage alone, while an
    // account that is not found gives 0.0, which replaces a wage such as 0.5.
    const auto account = documents::findAccount(db_, login_.company, header().num("FIRKOD"));
    return account ? account->value(*column).toDouble() : 0.0;
}

void DailyWageEditor::amounts(DocRow& line) const {
    documents::LineCalcInput input;
    input.amount = line.num("TUTAR");
    input.headerRate = header().num("DOVIZKUR");
    documents::writeLineCalc(line, input);
}

DocumentEditor::LineResult DailyWageEditor::lineLookupCode(int row) {
    return lineLookupCell(row, QStringLiteral("MALADI"));
}

DocumentEditor::LineResult DailyWageEditor::lineLookupCell(int row, const QString& column) {
    DocRow& line = lines()[std::size_t(row)];
    const DocRow& before = mirror()[std::size_t(row)];
    // A line without a kind counts as blank: nothing is written to it, not even the labour code.
    if (line.isEmpty("MALADI"))
        return LineResult::Untouched;
    line.set("MALKODU", kWageCode);
    line.set("TIP", kOtherLine);
    // A wage below 1 takes the foreman's rate of the kind; a wage typed or set before stays.
    if (line.num("FIYATI") < 1)
        if (const auto rate = cardRate(line.text("MALADI")))
            line.set("FIYATI", *rate);
    // Finishing the TUTAR cell is not enough; its value must also differ from the mirror. With 3
    // people at 500 the amount is 1500: typing 1800 gives a wage of 600, while leaving 1500 keeps
    // the 500. A count or exchange rate of 0 gives 0 instead of a division.
    const bool amountTyped = column == QLatin1String("TUTAR") && line.num("TUTAR") != before.num("TUTAR");
    if (amountTyped) {
        const double count = line.num("MIKTAR");
        line.set("FIYATI", count == 0 ? 0.0 : line.num("TUTAR") / count);
        const double rate = header().num("DOVIZKUR");
        line.set("DOVIZFIYATI", rate == 0 ? 0.0 : line.num("FIYATI") / rate);
    } else {
        line.set("TUTAR", line.num("FIYATI") * line.num("MIKTAR"));
    }
    amounts(line);
    // The comparison comes before mirrorLineSync because before refers to the mirror row itself,
    // not to a copy of it.
    const bool changed = !(line == before);
    if (changed)
        markChanged();
    mirrorLineSync(row);
    return changed ? LineResult::Updated : LineResult::Unchanged;
}

int DailyWageEditor::applyServiceFee() {
    const auto region =
        dayServiceRegion(db_, login_.company, header().value("FISTAR").toDate(), header().num("FIRKOD"));
    int row = -1;
    // The first service line is reused, so a repeated call updates the fee instead of adding
    // another line.
    for (std::size_t i = 0; i < lines().size(); ++i)
        if (lines()[i].text("MALADI") == QString::fromUtf8(kService)) {
            row = int(i);
            break;
        }
    if (row < 0) {
        // The blank line the grid keeps at the end becomes the service line rather than a line after it.
        if (!lines().empty() && lines().back().isEmpty("MALADI"))
            row = int(lines().size()) - 1;
        else
            row = appendLine();
    }
    // Taken only after appendLine, because growing the list can invalidate a reference to one of
    // its lines.
    DocRow& line = lines()[std::size_t(row)];
    line.set("MALADI", QString::fromUtf8(kService));
    line.set("MIKTAR", 1.0);
    // Without intake that day the fee becomes 0 and the text empty, which also clears the values
    // of an earlier call. The 0 survives the lookup below, as the service kind has no card rate.
    line.set("FIYATI", region ? region->fee : 0.0);
    line.set("ACIKLAMA", region ? region->name : QString());
    // Naming FIYATI makes the amount follow from the wage: a fee of 750 with count 1 gives a TUTAR
    // of 750.
    lineLookupCell(row, QStringLiteral("FIYATI"));
    return row;
}

std::optional<QString> DailyWageEditor::usedDocumentNumber(double number) const {
    // The slip's own FISNO is excluded, so keeping its number on a later edit raises no message.
    // Slips whose FIRKODTEMP is null or 0 do not block a number.
    const bool used =
        !db_.rows(QStringLiteral(
                      "SELECT 1 FROM stkfis WHERE SIRKOD = ? AND FISTUR = ? AND FATNO = ? AND FISNO <> ? "
                      "AND COALESCE(FIRKODTEMP, 0) <> 0 LIMIT 1"),
                  {login_.company, profile_.type, number, header().num("FISNO")})
             .empty();
    if (!used)
        return std::nullopt;
    return documents::numberText(number) + QStringLiteral("    Nolu Belge Daha Önce Kullanılmıştır");
}

double DailyWageEditor::proposedDocumentNumber() const {
    return documents::proposedPrintedNumber(db_, profile_.tables, login_.company, profile_.type,
                                            profile_.printedNumber);
}

void DailyWageEditor::saveHeader(DocRow& header, const DocRow&, int) const {
    // KASAKODU 3 and an empty Bankaadi are what the change-approval list reads as "saved as entered".
    header.set("KASAKODU", 3.0);
    header.set("Bankaadi", QString());
    if (header.num("Kalan") == 0)
        header.set("Kalan", 3.0);
}

void DailyWageEditor::saveLine(DocRow& line, const DocRow&) const {
    // Set again at saving, so that a line that never passed through lineLookupCell carries the
    // code too.
    line.set("MALKODU", kWageCode);
    line.set("TIP", kOtherLine);
    line.set("BIRIMMIKTARTEMP", 0.0);
}

}  // namespace zitra::labour
