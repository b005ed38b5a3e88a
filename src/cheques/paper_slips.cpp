#include "cheques/paper_slips.h"

#include <map>
#include <set>
#include <stdexcept>

#include "db/column_widths.h"
#include "db/row_probe.h"
#include "db/values_table.h"
#include "receipt_slip/receipt_postings.h"
#include "receipt_slip/receipt_store.h"
#include "text/amount_to_words.h"
#include "text/source_text.h"

namespace zitra::cheques {

namespace {

using receipt_slip::LedgerSide;
using receipt_slip::ReceiptProfile;
using receipt_slip::SlipActor;
using receipt_slip::SlipOutcome;
using receipt_slip::SlipRefusal;
using text::s;
using text::words;

// The papers of one family: their tables, number and owner columns, the portfolio's kind and the texts that
// name them.
struct Family {
    // The entries of kCheques and kNotes are given by position, so a field inserted or moved here
    // needs the same change in both.
    const char* header;
    const char* lines;
    const char* number;  // CEKNO, SENETNO
    const char* owner;   // CEKSAHIBI, SENETSAHIBI
    // FISTUR of the lines from which papers are picked. build also uses it to recognise the slip
    // that receives papers.
    double portfolioKind;
    const char* numberMissing;
    // Starts with a space because the paper's number is put directly in front of it.
    const char* notInPortfolio;
    // Names separated by spaces; CFISNO and CSIRA must stay among them for the link to a portfolio
    // paper to be stored.
    const char* lineColumns;
};

// isNote compares the address of the family, so there must be just one object per family, reached
// by pointer and not copied.
const Family kCheques{
    "cekana",
    "cekdetay",
    "CEKNO",
    "CEKSAHIBI",
    27,
    "Çek No Girmediniz!!!!",
    " Nolu Çek Portföyde Değil",
    "SIRKOD FISTUR FISNO MAKBUZNO SIRA CEKNO FISTAR FIRKOD FIRADI TUTAR YAZIILE TURADI "
    "FIRMAGRUPKODU ACIKLAMA TGKODU SATICIKODU SATICIADI USER TIP VADETARIHI TAHSILTARIHI BANKAKODU "
    "BANKAADI ODEMEYERI HESAPTURU DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP "
    "FIRADITEMP MERKEZHESAP FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 DURUM EMANETBANKAKODU "
    "EMANETBANKAADI CEKSAHIBI VERILENCARI CFISNO CSIRA MALKODU MALADI ONCEKIBAKIYE YENIBAKIYE"};
const Family kNotes{
    "senetana",
    "senetdetay",
    "SENETNO",
    "SENETSAHIBI",
    29,
    "Senet No Girmediniz!!!!",
    " Nolu Senet Portföyde Değil",
    "SIRKOD FISTUR FISNO MAKBUZNO SIRA SENETNO FISTAR FIRKOD FIRADI TUTAR YAZIILE TURADI "
    "FIRMAGRUPKODU ACIKLAMA TGKODU SATICIKODU SATICIADI USER TIP VADETARIHI TAHSILTARIHI BANKAKODU "
    "BANKAADI ODEMEYERI HESAPTURU DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP "
    "FIRADITEMP MERKEZHESAP FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 DURUM EMANETBANKAKODU "
    "EMANETBANKAADI SENETSAHIBI CFISNO CSIRA VERILENCARI ONCEKIBAKIYE YENIBAKIYE"};

struct Kind {
    // FISTUR of the slip. The values are small whole numbers, which a double holds exactly, so
    // comparing with == is reliable.
    double type;
    const Family* family;
    // The default of TURADI on a new slip's header.
    const char* text;
    const char* caption;
    const char* newState;     // DURUM of a new line
    const char* pickedState;  // DURUM of a line holding a portfolio paper
    const char* paperState;   // DURUM the portfolio paper takes...
    const char* paperTip;     // ...and its TIP
    const char* templateFile;
};

// Row 27 has to stay first: kindOf falls back to the first row and paperSlip to 27, and the two
// agree only while they are the same kind.
const Kind kKinds[] = {
    {27, &kCheques, "MÜŞTERİ ÇEKİ", "MÜŞTERİ ÇEK GİRİŞİ", "PORTFÖYDE", "", "", "", "mustericeki.prt"},
    {26, &kCheques, "KENDİ ÇEKİMİZ", "FİRMA ÇEKİ KENDİ ÇEKİMİZ", "PORTFÖYDE", "", "", "", "kendicekimiz.prt"},
    {80, &kCheques, "CİROLU ÇEK", "MÜŞTERİ ÇEKİ (CARİ HESABA ÇEK ÇIKIŞ)", "CİROLU ÇEK",
     "CARİ HESABA CİRO EDİLDİ", "CİRO EDİLDİ", "C", "mustericekiciro.prt"},
    {100, &kCheques, "ÇEK BANKA TAKAS", "MÜŞTERİ ÇEKİ (BANKA TAKAS İŞLEMİ)", "ÇEK BANKA TAKAS",
     "BANKA TAKAS VERİLDİ", "BANKA TAKAS VERİLDİ", "E", "bankatakasceki.prt"},
    {101, &kCheques, "ÇEK BANKA TEMİNAT", "MÜŞTERİ ÇEKİ (BANKA TEMİNAT İŞLEMİ)", "ÇEK BANKA TEMİNAT",
     "BANKA TEMİNA VERİLDİ", "BANKA TEMİNA VERİLDİ", "F", "bankateminatceki.prt"},
    {29, &kNotes, "MÜŞTERİ SENET", "MÜŞTERİ SENET GİRİŞİ", "PORTFÖYDE", "", "", "", "senetraporu.prt"},
    {28, &kNotes, "FİRMA SENET", "FİRMA SENET GİRİŞİ", "PORTFÖYDE", "", "", "", "senetraporu.prt"},
    {30, &kNotes, "CİROLU SENET", "MÜŞTERİ SENET (CARİ HESABA SENET ÇIKIŞ)", "CİROLU SENET",
     "CARİ HESABA CİRO EDİLDİ", "CİRO EDİLDİ", "C", "senetraporu.prt"},
    {31, &kNotes, "SENET BANKA TAKAS", "MÜŞTERİ SENET (BANKA TAKAS İŞLEMİ)", "SENET BANKA TAKAS",
     "BANKA TAKAS VERİLDİ", "BANKA TAKAS VERİLDİ", "E", "senetraporu.prt"},
    {32, &kNotes, "SENET BANKA TEMİNAT", "MÜŞTERİ SENET (BANKA TEMİNAT İŞLEMİ)", "SENET BANKA TEMİNAT",
     "BANKA TEMİNA VERİLDİ", "BANKA TEMİNA VERİLDİ", "F", "senetraporu.prt"},
};

// An unknown type yields the first row instead of an error, so a caller that must tell an unknown
// kind apart has to compare the type itself, as isNoteKind does.
const Kind& kindOf(double type) {
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return kind;
    return kKinds[0];
}

bool isNote(double type) {
    return kindOf(type).family == &kNotes;
}

// The two-line guard texts of a state: the first line, a line feed and a carriage return, then the way out
// with the section's name in quotation marks.
struct Guard {
    const char* state;
    const char* edit;
    const char* remove;
    // Used for a refused deletion; for a refused edit guardText puts its own wording in its place.
    const char* before;
    const char* section;
    const char* after;
};

// State B has no entry, since a paper in the portfolio is free to change.
const Guard kGuards[] = {
    {"I", "Bu Çek İptal Edilmiştir, Değişiklik Yapamazsınız !", "Bordrodaki  Çeki Silemezsiniz !",
     " Çeki Silmek İstiyorsanız, ", "Müşteri Çek Tahsili",
     " Bölümünden ilgili Çekteki İptal İşlemini Kaldırınız."},
    {"T", "Bu Çek Tahsil Edilmiştir, Değişiklik Yapamazsınız !", "Bordrodaki  Çeki Silemezsiniz !",
     " Çeki Silmek İstiyorsanız, ", "Müşteri Çek Tahsili",
     " Bölümünden ilgili Çekteki Tahsil İşlemini İptal Ediniz."},
    {"C", "Bu Çek Ciro Edilmiştir, Değişiklik Yapamazsınız !", "Bordrodaki  Çeki Silemezsiniz !",
     " Çeki Silmek İstiyorsanız, ", "Cari Hesaba Çek Çıkışı", " Bölümünden ilgili Çeki Siliniz."},
    {"E", "Bu Çek Banka Takasa Verilmiştir, Değişiklik Yapamazsınız !", "Bordrodaki  Çeki Silemezsiniz !",
     " Çeki Silmek İstiyorsanız, ", "Bankaya Tahsil", " Bölümünden ilgili Çeki Siliniz."},
    {"F", "Bu Çek Banka Teminat Verilmiştir, Değişiklik Yapamazsınız !",
     "Bu Çek Banka Teminat Verilmiştir, Değişiklik Yapamazsınız !", " Çeki Düzenlemek İstiyorsanız, ",
     "Bankaya Tahsil", " Bölümünden ilgili Çeki Siliniz."},
};

// The edit guard's second line differs from the delete guard's by its verb.
QString guardText(const QVariantMap& stored, bool edit) {
    // The stored row is judged, not the edited one, so what the user typed cannot change the
    // outcome.
    const QString state = stored.value(s("TIP")).toString();
    for (const Guard& guard : kGuards) {
        if (state != QLatin1String(guard.state))
            continue;
        QString before = s(guard.before);
        if (edit)
            before = state == QLatin1String("C") ? s("Çeki Düzenlemek İstiyorsanız, ")
                                                 : s(" Çeki Düzenlemek İstiyorsanız, ");
        return s(edit ? guard.edit : guard.remove) + s("\n\r") + before + u'"' + s(guard.section) + u'"' +
               s(guard.after);
    }
    // An empty text means no refusal. A state without an entry in kGuards therefore does not lock
    // the line.
    return {};
}

// A portfolio line (26, 27, 28, 29) is locked once its paper left the portfolio; a bank line once the bank
// collected it.
QString portfolioChange(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("B") ? QString() : guardText(stored, true);
}
QString portfolioDelete(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("B") ? QString() : guardText(stored, false);
}
// Tests for T instead of "not B" because a note line on a bank slip already has TIP E or F from
// takePortfolioPaper and must stay editable until the bank has collected it.
QString collectedChange(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("T") ? guardText(stored, true) : QString();
}
QString collectedDelete(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("T") ? guardText(stored, false) : QString();
}

using Paper = std::pair<double, double>;  // FISNO, SIRA of a portfolio line

// CFISNO missing or 0 means the line was typed in and holds no portfolio paper.
std::optional<Paper> paperOf(const QVariantMap& line) {
    const double fisno = line.value(s("CFISNO")).toDouble();
    if (fisno == 0)
        return std::nullopt;
    return Paper{fisno, line.value(s("CSIRA")).toDouble()};
}

// The company's portfolio papers of the family, as `(FISNO, SIRA) IN (...)` and its values.
std::pair<QString, QVariantList> papersIn(const Family& family, const QString& company,
                                          const std::vector<Paper>& papers) {
    // Two papers give "(?, ?),(?, ?)" and six values: company, portfolio kind, then FISNO and SIRA
    // of both. The list must not be empty, as IN () is a syntax error in MySQL.
    QStringList pairs;
    QVariantList params{company, family.portfolioKind};
    for (const Paper& paper : papers) {
        pairs << QStringLiteral("(?, ?)");
        params << paper.first << paper.second;
    }
    return {s("SIRKOD = ? AND FISTUR = ? AND (FISNO, SIRA) IN (%1)").arg(pairs.join(u',')), params};
}

// Puts portfolio papers back, unless another window moved them on since (collected, cancelled).
void putBack(db::Database& db, const Family& family, const QString& company, const std::set<Paper>& papers) {
    const std::vector<Paper> all(papers.begin(), papers.end());
    db::forEachSlice(all, 2, [&](const std::vector<Paper>& slice) {
        const auto [where, params] = papersIn(family, company, slice);
        db.exec(s("UPDATE %2 SET TIP = 'B', DURUM = 'PORTFÖYDE', EMANETBANKAKODU = 0, EMANETBANKAADI = '', "
                  "VERILENCARI = '' WHERE %1 AND TIP IN ('C', 'E', 'F')")
                    .arg(where, s(family.lines)),
                params);
    });
}

// The set drops repeated links, and lines without a link are passed over, so a slip made up of
// typed-in lines puts nothing back.
void papersRemoved(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                   const std::vector<QVariantMap>& storedLines) {
    std::set<Paper> papers;
    for (const QVariantMap& line : storedLines)
        if (const auto paper = paperOf(line))
            papers.insert(*paper);
    putBack(db, *kindOf(profile.documentType).family, actor.company, papers);
}

QString notInPortfolio(const Family& family, const QVariantMap& line) {
    return line.value(s(family.number)).toString() + s(family.notInPortfolio);
}

// The portfolio papers the slip's lines hold move on to the kind's state; those it no longer holds come
// back. A paper neither in the portfolio nor held by this slip before, or one two lines pick, is refused.
// The papers are locked and moved a slice of rows a statement.
void papersSaved(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                 const std::vector<QVariantMap>& kept, const std::vector<QVariantMap>& before) {
    // Works in a fixed order: find what the slip held, refuse doubles, put back what was dropped,
    // lock what is picked, then move it. Example: the slip held 5/1 and 5/2 and now has 5/2 and
    // 7/1; 5/1 returns to the portfolio, 5/2 and 7/1 are locked and checked. A refusal further
    // down comes after putBack has written, so it must happen inside a transaction the caller
    // rolls back.
    const Kind& kind = kindOf(profile.documentType);
    const Family& family = *kind.family;
    std::set<Paper> held;
    for (const QVariantMap& line : before)
        if (const auto paper = paperOf(line))
            held.insert(*paper);
    // The map holds pointers into kept, which must not change while it is in use. Its ordering by
    // FISNO and SIRA carries over to the picked papers below.
    std::map<Paper, const QVariantMap*> lines;
    for (const QVariantMap& line : kept) {
        const auto paper = paperOf(line);
        // emplace reports false when another line already holds the same paper.
        if (paper && !lines.emplace(*paper, &line).second)
            throw SlipRefusal(SlipOutcome::refused(notInPortfolio(family, line), s(family.number)));
    }
    std::set<Paper> released;
    for (const Paper& paper : held)
        if (!lines.contains(paper))
            released.insert(paper);
    putBack(db, family, actor.company, released);
    std::vector<Paper> picked;
    for (const auto& [paper, line] : lines) picked.push_back(paper);
    std::map<Paper, QString> states;
    // FOR UPDATE holds the rows until the transaction ends, so another slip cannot take a paper
    // between this check and the update. Locking in FISNO, SIRA order makes two slips that want
    // the same papers wait for one another instead of blocking each other crosswise.
    db::forEachSlice(picked, 2, [&](const std::vector<Paper>& slice) {
        const auto [where, params] = papersIn(family, actor.company, slice);
        for (const QVariantMap& row :
             db.rows(s("SELECT FISNO, SIRA, TIP FROM %2 WHERE %1 ORDER BY FISNO, SIRA FOR UPDATE")
                         .arg(where, s(family.lines)),
                     params))
            states[{row.value(s("FISNO")).toDouble(), row.value(s("SIRA")).toDouble()}] =
                row.value(s("TIP")).toString();
    });
    const bool toBank = onBankAccount(profile.documentType);
    std::vector<QVariantList> moves;
    // For slip 100, whose state is E: a paper in B is moved; one in E already held by this slip is
    // written again with the current bank; one in T that it held is left alone; one in E that it
    // did not hold is refused.
    for (const auto& [paper, line] : lines) {
        const auto state = states.find(paper);
        if (state == states.end())
            continue;  // a paper typed in, or one the year's data no longer holds
        if (state->second != QLatin1String("B") && !held.contains(paper))
            throw SlipRefusal(SlipOutcome::refused(notInPortfolio(family, *line), s(family.number)));
        // A paper this slip holds that moved on since (collected at the bank) keeps its later state.
        if (state->second != QLatin1String("B") && state->second != QLatin1String(kind.paperTip))
            continue;
        // FIRADI of the slip's line is the receiver. On a bank slip it fills EMANETBANKAADI, with
        // FIRKOD as the bank code, and VERILENCARI is emptied; on an endorsement it fills
        // VERILENCARI and the bank columns are reset. Setting all three clears what an earlier
        // slip left there.
        const QString name = line->value(s("FIRADI")).toString();
        moves.push_back(
            {paper.first, paper.second,
             toBank ? QString() : db::fitToColumn(db, s(family.lines), s("VERILENCARI"), name),
             toBank ? line->value(s("FIRKOD")).toDouble() : 0.0,
             toBank ? db::fitToColumn(db, s(family.lines), s("EMANETBANKAADI"), name) : QString()});
    }
    // The names follow the order of the values in moves: FISNO, SIRA, receiver, bank code, bank
    // name. Swapping one list without the other would write values into the wrong columns.
    const QStringList columns{s("F"), s("S"), s("V"), s("K"), s("A")};
    db::forEachSlice(moves, columns.size(), [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable(columns, slice);
        // The values table stands first in the statement, so its parameters come before the
        // company, the kind, the state letter and the state text. The last two are the same for
        // the whole slip; the rest differ by paper.
        db.exec(s("UPDATE %2 l JOIN (%1) d ON l.SIRKOD = ? AND l.FISTUR = ? AND l.FISNO = d.F AND "
                  "l.SIRA = d.S SET l.TIP = ?, l.DURUM = ?, l.VERILENCARI = d.V, l.EMANETBANKAKODU = d.K, "
                  "l.EMANETBANKAADI = d.A")
                    .arg(values.sql, s(family.lines)),
                values.params +
                    QVariantList{actor.company, family.portfolioKind, s(kind.paperTip), s(kind.paperState)});
    });
}

// The save's checks of a paper, in their order; a bank is asked of every cheque and of the notes handed to a
// bank.
std::optional<SlipOutcome> checkPaper(const ReceiptProfile& profile, const QVariantMap& line, int index) {
    // The first failing check decides the message, and index tells which line it concerns. An
    // empty result lets the line through.
    const Kind& kind = kindOf(profile.documentType);
    const Family& family = *kind.family;
    if (receipt_slip::lineAmount(line.value(s("TUTAR"))) == 0)
        return SlipOutcome::refused(s("Tutar Girmediniz!!!!"), s("TUTAR"), index);
    if (line.value(s(family.number)).toString().trimmed().isEmpty())
        return SlipOutcome::refused(s(family.numberMissing), s(family.number), index);
    if (!line.value(s("VADETARIHI")).toDate().isValid())
        return SlipOutcome::refused(s("Vade Tarihi Girmediniz!!!!"), s("VADETARIHI"), index);
    // Cheques of all kinds and notes of kinds 31 and 32 need a bank; kinds 28, 29 and 30 do not.
    // An empty code reads as 0 and so counts as missing.
    if ((!isNote(kind.type) || onBankAccount(kind.type)) && line.value(s("BANKAKODU")).toDouble() < 1)
        return SlipOutcome::refused(s("Banka Belirtmediniz"), s("BANKAKODU"), index);
    if (line.value(s("FIRADI")).toString().trimmed().isEmpty())
        return SlipOutcome::refused(s("Cari Ünvanı Boş geçemezsiniz!"), s("DBGrid1"), index);
    return std::nullopt;
}

// A new note of the company's own or a customer's is proposed the number 2 × FISNO + SIRA, or the next one no
// note of those kinds carries: the collections find a note by its number.
void proposeNoteNumber(db::Database& db, const ReceiptProfile&, const QVariantMap& header,
                       QVariantMap& line) {
    qlonglong number = 2 * header.value(s("FISNO")).toLongLong() + line.value(s("SIRA")).toLongLong();
    // Looks through the company's stored notes of both kinds, since a customer's note and an own
    // note share one number range here. The number is compared as text, the form in which it is
    // put on the line.
    while (db::anyRow(db, s("senetdetay WHERE SIRKOD = ? AND FISTUR IN (28, 29) AND SENETNO = ?"),
                      {header.value(s("SIRKOD")), QString::number(number)}))
        ++number;
    line.insert(s("SENETNO"), QString::number(number));
}

QString chequeWords(double amount) {
    try {
        return text::AmountToWords(0, amount);
    } catch (const std::invalid_argument&) {
        // The line then has no amount in words, but the failure does not stop the slip.
        return {};  // beyond what can be written out in words
    }
}

// A note's words end in " KR", as its slip prints them.
QString noteWords(double amount) {
    return receipt_slip::receiptWords(amount);
}

// The bank row names the cheque and its owner.
QString bankDescription(const QVariantMap& line) {
    return s("CEK NO:") + line.value(s("CEKNO")).toString() + s(" / ") +
           line.value(s("CEKSAHIBI")).toString();
}

ReceiptProfile build(double type) {
    const Kind& kind = kindOf(type);
    const Family& family = *kind.family;
    const bool bank = onBankAccount(type);
    const bool note = isNote(type);
    // True for 27 and 29, which credit the account. The company's own papers, endorsements and
    // bank slips are debits.
    const bool received = type == family.portfolioKind;
    ReceiptProfile p;
    p.headerTable = s(family.header);
    p.lineTable = s(family.lines);
    p.documentType = type;
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR TURADI USER TGKODU SATICINO SATICIADI ACIKLAMA TUTAR SIRKETADI "
        "DOVIZTURU DOVIZTUTAR DOVIZKUR");
    p.lineColumns = words(family.lineColumns);
    // The bank slips 100, 101, 31 and 32 post to the bank's ledger, the other kinds to the
    // account's.
    p.ledger.table = bank ? s("bankahareket") : s("carihareket");
    p.ledger.movementType = QString::number(type);
    p.ledger.side = received ? LedgerSide::Credit : LedgerSide::Debit;
    // These letters mark the side of the ledger row and have nothing to do with the TIP states,
    // although B occurs in both.
    p.ledger.sideMarker = received ? s("A") : s("B");
    p.ledger.documentColumn = s(family.number);
    p.ledger.keyedBySlip = true;
    p.ledger.dueDateColumn = s("VADETARIHI");
    p.ledger.stockColumns = !bank && !note;
    p.ledger.cashBoxColumn = false;
    // A note's bank row names no user; a cheque's names the cheque and its owner.
    p.ledger.audited = !(bank && note);
    // Limited to cheques because bankDescription reads CEKNO and CEKSAHIBI, which note lines do
    // not have.
    if (bank && !note)
        p.ledger.describe = &bankDescription;
    p.binMovementType = QString::number(type);
    p.cashBoxRequired = false;
    p.checkLine = &checkPaper;
    p.headerToLines = {s("TURADI")};
    p.lineWordsColumn = s("YAZIILE");
    p.lineWords = note ? &noteWords : &chequeWords;
    // TIP B makes a new line editable for portfolioChange and, on a portfolio slip, lets
    // papersSaved accept the paper when another slip picks it.
    p.lineDefaults = {{s("TIP"), s("B")}, {s("DURUM"), s(kind.newState)}};
    // Kinds 30, 31 and 32 get no proposal, because their lines take the number of the portfolio
    // note they pick.
    if (note && (type == 28 || type == 29))
        p.newLine = &proposeNoteNumber;
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("TURADI"), s(kind.text)}};
    p.linked.guardedColumns =
        words("FIRKOD TUTAR DOVIZTUTAR VADETARIHI BANKAKODU BANKAADI ODEMEYERI ACIKLAMA");
    // Added separately because the number and owner columns have different names in the two
    // families.
    p.linked.guardedColumns << s(family.number) << s(family.owner);
    // Portfolio slips are guarded once the paper has left state B, bank slips once it is
    // collected; the endorsements 80 and 30 set neither refusal.
    if (type == 26 || type == 27 || type == 28 || type == 29) {
        p.linked.changeRefusal = &portfolioChange;
        p.linked.deleteRefusal = &portfolioDelete;
    } else if (bank) {
        p.linked.changeRefusal = &collectedChange;
        p.linked.deleteRefusal = &collectedDelete;
    }
    // These callbacks belong to the six kinds whose lines link to portfolio papers. Without
    // papersRemoved, a deleted slip would leave its papers marked as handed on.
    if (takesFromPortfolio(type)) {
        p.linked.saved = &papersSaved;
        p.linked.removed = &papersRemoved;
    }
    p.templateFile = s(kind.templateFile);
    return p;
}

// Checks a line when the user leaves it, with the paper number first, whereas checkPaper begins
// with the amount. On a refusal field names the column at fault; when the result is empty, field
// is left as it was.
QString lineEndRefusal(const Family& family, bool bankAsked, const QVariantMap& line, QString& field) {
    if (line.value(s(family.number)).toString().trimmed().isEmpty()) {
        field = s(family.number);
        return s(family.numberMissing);
    }
    if (!line.value(s("VADETARIHI")).toDate().isValid()) {
        field = s("VADETARIHI");
        return s("Vade Tarihi Girmediniz!!!!");
    }
    if (receipt_slip::lineAmount(line.value(s("TUTAR"))) == 0) {
        field = s("TUTAR");
        return s("Tutar Girmediniz!!!!");
    }
    if (bankAsked && line.value(s("BANKAKODU")).toDouble() < 1) {
        field = s("BANKAKODU");
        return s("Banka Belirtmediniz");
    }
    return {};
}

}  // namespace

const ReceiptProfile& paperSlip(double kind) {
    // The profiles are built once, on the first call, and live until the program ends, so callers
    // may keep the reference. A new row in kKinds gets its profile here without further work.
    static const std::map<double, ReceiptProfile> profiles = [] {
        std::map<double, ReceiptProfile> all;
        for (const Kind& k : kKinds) all.emplace(k.type, build(k.type));
        return all;
    }();
    const auto found = profiles.find(kind);
    // An unknown kind is treated as the customer cheque slip, in line with kindOf.
    return found != profiles.end() ? found->second : profiles.at(27);
}

QString kindCaption(double kind) {
    // Searches by itself instead of calling kindOf, so that an unknown kind gets the general
    // caption and not the one of kind 27.
    for (const Kind& k : kKinds)
        if (k.type == kind)
            return s(k.caption);
    return s("Çek Giriş Bordrosu");
}

bool takesFromPortfolio(double kind) {
    // Must match the rows of kKinds that name a paper state and TIP, because papersSaved writes
    // those to the portfolio for the kinds listed here.
    return kind == 80 || kind == 100 || kind == 101 || kind == 30 || kind == 31 || kind == 32;
}

bool onBankAccount(double kind) {
    // A subset of takesFromPortfolio, leaving out the endorsements 80 and 30, which go to an
    // account.
    return kind == 100 || kind == 101 || kind == 31 || kind == 32;
}

bool isNoteKind(double kind) {
    // The type is compared first because kindOf answers an unknown kind with its first row: kind 5
    // gets row 27, 27 is not 5, and the result is false.
    return kindOf(kind).type == kind && isNote(kind);
}

void takePortfolioPaper(QVariantMap& line, const QVariantMap& paper, double kind) {
    // A paper that has left the portfolio is passed over without a message, and the line stays as
    // it was.
    if (paper.value(s("TIP")).toString() != QLatin1String("B"))
        return;
    const Kind& k = kindOf(kind);
    const QString number = s(k.family->number);
    const QString owner = s(k.family->owner);
    for (const QString& column : {number, s("TUTAR"), s("DOVIZTUTAR"), s("VADETARIHI"), s("BANKAKODU"),
                                  s("BANKAADI"), s("DOVIZTURU")})
        line.insert(column, paper.value(column));
    // This link is what paperOf reads on saving and deleting. Without it the line would count as
    // typed in and the portfolio paper would stay in state B.
    line.insert(s("CFISNO"), paper.value(s("FISNO")).toDouble());
    line.insert(s("CSIRA"), paper.value(s("SIRA")).toDouble());
    // The customer the paper came from is kept in the description, because the line's own FIRADI
    // names the account or bank that receives it.
    line.insert(s("ACIKLAMA"), paper.value(s("FIRADI")).toString());
    const QString signer = paper.value(owner).toString();
    // A paper without a recorded owner is taken to belong to the customer who handed it in.
    line.insert(owner, signer.isEmpty() ? paper.value(s("FIRADI")).toString() : signer);
    // A note line takes the state its paper goes to; a cheque line stays in "B".
    line.insert(s("TIP"), isNote(kind) ? s(k.paperTip) : s("B"));
    // The wording for the line can differ from the paper's: for kind 80 the line reads "CARİ
    // HESABA CİRO EDİLDİ", while papersSaved gives the paper "CİRO EDİLDİ".
    line.insert(s("DURUM"), s(k.pickedState));
}

QString chequeLineEndRefusal(const QVariantMap& line, QString& field) {
    return lineEndRefusal(kCheques, true, line, field);
}

QString noteLineEndRefusal(const QVariantMap& line, QString& field) {
    // No bank is asked here, as checkPaper does not ask one for kinds 28, 29 and 30. Lines of
    // kinds 31 and 32 need bankNoteLineEndRefusal, or a missing bank would come to light only on
    // saving.
    return lineEndRefusal(kNotes, false, line, field);
}

QString bankNoteLineEndRefusal(const QVariantMap& line, QString& field) {
    return lineEndRefusal(kNotes, true, line, field);
}

}  // namespace zitra::cheques
