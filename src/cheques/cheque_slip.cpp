#include "cheques/cheque_slip.h"

#include <map>
#include <set>
#include <stdexcept>

#include "db/column_widths.h"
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

struct Kind {
    double type;
    const char* text;
    const char* caption;
    const char* newState;     // DURUM of a new line
    const char* pickedState;  // DURUM of a line holding a portfolio cheque, and of the cheque: TIP below
    const char* paperState;   // DURUM the portfolio cheque takes
    const char* paperTip;
};

const Kind kKinds[] = {
    {27, "MÜŞTERİ ÇEKİ", "MÜŞTERİ ÇEK GİRİŞİ", "PORTFÖYDE", "", "", ""},
    {26, "KENDİ ÇEKİMİZ", "FİRMA ÇEKİ KENDİ ÇEKİMİZ", "PORTFÖYDE", "", "", ""},
    {80, "CİROLU ÇEK", "MÜŞTERİ ÇEKİ (CARİ HESABA ÇEK ÇIKIŞ)", "CİROLU ÇEK", "CARİ HESABA CİRO EDİLDİ",
     "CİRO EDİLDİ", "C"},
    {100, "ÇEK BANKA TAKAS", "MÜŞTERİ ÇEKİ (BANKA TAKAS İŞLEMİ)", "ÇEK BANKA TAKAS", "BANKA TAKAS VERİLDİ",
     "BANKA TAKAS VERİLDİ", "E"},
    {101, "ÇEK BANKA TEMİNAT", "MÜŞTERİ ÇEKİ (BANKA TEMİNAT İŞLEMİ)", "ÇEK BANKA TEMİNAT",
     "BANKA TEMİNA VERİLDİ", "BANKA TEMİNA VERİLDİ", "F"},
};

const Kind& kindOf(double type) {
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return kind;
    return kKinds[0];
}

// The two-line guard texts of a state: the first line, a line feed and a carriage return, then the way out
// with the section's name in quotation marks.
struct Guard {
    const char* state;
    const char* edit;
    const char* remove;
    const char* before;
    const char* section;
    const char* after;
};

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
    return {};
}

// A portfolio line (26, 27) is locked once its cheque left the portfolio; a bank line once the bank
// collected it.
QString portfolioChange(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("B") ? QString() : guardText(stored, true);
}
QString portfolioDelete(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("B") ? QString() : guardText(stored, false);
}
QString collectedChange(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("T") ? guardText(stored, true) : QString();
}
QString collectedDelete(const QVariantMap& stored) {
    return stored.value(s("TIP")).toString() == QLatin1String("T") ? guardText(stored, false) : QString();
}

using Paper = std::pair<double, double>;  // FISNO, SIRA of a 27 line

std::optional<Paper> paperOf(const QVariantMap& line) {
    const double fisno = line.value(s("CFISNO")).toDouble();
    if (fisno == 0)
        return std::nullopt;
    return Paper{fisno, line.value(s("CSIRA")).toDouble()};
}

// The company's customer cheques of the papers, as `(FISNO, SIRA) IN (...)` and its values.
std::pair<QString, QVariantList> papersIn(const QString& company, const std::vector<Paper>& papers) {
    QStringList pairs;
    QVariantList params{company};
    for (const Paper& paper : papers) {
        pairs << QStringLiteral("(?, ?)");
        params << paper.first << paper.second;
    }
    return {s("SIRKOD = ? AND FISTUR = 27 AND (FISNO, SIRA) IN (%1)").arg(pairs.join(u',')), params};
}

// Puts portfolio cheques back, unless another window moved them on since (collected, cancelled).
void putBack(db::Database& db, const QString& company, const std::set<Paper>& papers) {
    const std::vector<Paper> all(papers.begin(), papers.end());
    db::forEachSlice(all, 2, [&](const std::vector<Paper>& slice) {
        const auto [where, params] = papersIn(company, slice);
        db.exec(
            s("UPDATE cekdetay SET TIP = 'B', DURUM = 'PORTFÖYDE', EMANETBANKAKODU = 0, EMANETBANKAADI = '', "
              "VERILENCARI = '' WHERE %1 AND TIP IN ('C', 'E', 'F')")
                .arg(where),
            params);
    });
}

void papersRemoved(db::Database& db, const ReceiptProfile&, const SlipActor& actor,
                   const std::vector<QVariantMap>& storedLines) {
    std::set<Paper> papers;
    for (const QVariantMap& line : storedLines)
        if (const auto paper = paperOf(line))
            papers.insert(*paper);
    putBack(db, actor.company, papers);
}

QString notInPortfolio(const QVariantMap& line) {
    return line.value(s("CEKNO")).toString() + s(" Nolu Çek Portföyde Değil");
}

// The portfolio cheques the slip's lines hold move on to the kind's state; those it no longer holds come
// back. A cheque neither in the portfolio nor held by this slip before, or one two lines pick, is refused.
// The cheques are locked and moved a slice of rows a statement.
void papersSaved(db::Database& db, const ReceiptProfile& profile, const SlipActor& actor,
                 const std::vector<QVariantMap>& kept, const std::vector<QVariantMap>& before) {
    const Kind& kind = kindOf(profile.documentType);
    std::set<Paper> held;
    for (const QVariantMap& line : before)
        if (const auto paper = paperOf(line))
            held.insert(*paper);
    std::map<Paper, const QVariantMap*> lines;
    for (const QVariantMap& line : kept) {
        const auto paper = paperOf(line);
        if (paper && !lines.emplace(*paper, &line).second)
            throw SlipRefusal(SlipOutcome::refused(notInPortfolio(line), s("CEKNO")));
    }
    std::set<Paper> released;
    for (const Paper& paper : held)
        if (!lines.contains(paper))
            released.insert(paper);
    putBack(db, actor.company, released);
    std::vector<Paper> picked;
    for (const auto& [paper, line] : lines) picked.push_back(paper);
    std::map<Paper, QString> states;
    db::forEachSlice(picked, 2, [&](const std::vector<Paper>& slice) {
        const auto [where, params] = papersIn(actor.company, slice);
        for (const QVariantMap& row :
             db.rows(s("SELECT FISNO, SIRA, TIP FROM cekdetay WHERE %1 ORDER BY FISNO, SIRA FOR UPDATE")
                         .arg(where),
                     params))
            states[{row.value(s("FISNO")).toDouble(), row.value(s("SIRA")).toDouble()}] =
                row.value(s("TIP")).toString();
    });
    const bool toBank = onBankAccount(profile.documentType);
    std::vector<QVariantList> moves;
    for (const auto& [paper, line] : lines) {
        const auto state = states.find(paper);
        if (state == states.end())
            continue;  // a cheque typed in, or one the year's data no longer holds
        if (state->second != QLatin1String("B") && !held.contains(paper))
            throw SlipRefusal(SlipOutcome::refused(notInPortfolio(*line), s("CEKNO")));
        // A cheque this slip holds that moved on since (collected at the bank) keeps its later state.
        if (state->second != QLatin1String("B") && state->second != QLatin1String(kind.paperTip))
            continue;
        const QString name = line->value(s("FIRADI")).toString();
        moves.push_back({paper.first, paper.second,
                         toBank ? QString() : db::fitToColumn(db, s("cekdetay"), s("VERILENCARI"), name),
                         toBank ? line->value(s("FIRKOD")).toDouble() : 0.0,
                         toBank ? db::fitToColumn(db, s("cekdetay"), s("EMANETBANKAADI"), name) : QString()});
    }
    const QStringList columns{s("F"), s("S"), s("V"), s("K"), s("A")};
    db::forEachSlice(moves, columns.size(), [&](const std::vector<QVariantList>& slice) {
        const db::ValuesTable values = db::valuesTable(columns, slice);
        db.exec(s("UPDATE cekdetay l JOIN (%1) d ON l.SIRKOD = ? AND l.FISTUR = 27 AND l.FISNO = d.F AND "
                  "l.SIRA = d.S SET l.TIP = ?, l.DURUM = ?, l.VERILENCARI = d.V, l.EMANETBANKAKODU = d.K, "
                  "l.EMANETBANKAADI = d.A")
                    .arg(values.sql),
                values.params + QVariantList{actor.company, s(kind.paperTip), s(kind.paperState)});
    });
}

// The save's checks of a cheque, in their order.
std::optional<SlipOutcome> checkCheque(const QVariantMap& line, int index) {
    if (receipt_slip::lineAmount(line.value(s("TUTAR"))) == 0)
        return SlipOutcome::refused(s("Tutar Girmediniz!!!!"), s("TUTAR"), index);
    if (line.value(s("CEKNO")).toString().trimmed().isEmpty())
        return SlipOutcome::refused(s("Çek No Girmediniz!!!!"), s("CEKNO"), index);
    if (!line.value(s("VADETARIHI")).toDate().isValid())
        return SlipOutcome::refused(s("Vade Tarihi Girmediniz!!!!"), s("VADETARIHI"), index);
    if (line.value(s("BANKAKODU")).toDouble() < 1)
        return SlipOutcome::refused(s("Banka Belirtmediniz"), s("BANKAKODU"), index);
    if (line.value(s("FIRADI")).toString().trimmed().isEmpty())
        return SlipOutcome::refused(s("Cari Ünvanı Boş geçemezsiniz!"), s("DBGrid1"), index);
    return std::nullopt;
}

QString chequeWords(double amount) {
    try {
        return text::AmountToWords(0, amount);
    } catch (const std::invalid_argument&) {
        return {};  // beyond what can be written out in words
    }
}

// The bank row names the cheque and its owner.
QString bankDescription(const QVariantMap& line) {
    return s("CEK NO:") + line.value(s("CEKNO")).toString() + s(" / ") +
           line.value(s("CEKSAHIBI")).toString();
}

ReceiptProfile build(double type) {
    const Kind& kind = kindOf(type);
    const bool bank = onBankAccount(type);
    ReceiptProfile p;
    p.headerTable = s("cekana");
    p.lineTable = s("cekdetay");
    p.documentType = type;
    p.headerColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO FISTAR TURADI USER TGKODU SATICINO SATICIADI ACIKLAMA TUTAR SIRKETADI "
        "DOVIZTURU DOVIZTUTAR DOVIZKUR");
    p.lineColumns = words(
        "SIRKOD FISTUR FISNO MAKBUZNO SIRA CEKNO FISTAR FIRKOD FIRADI TUTAR YAZIILE TURADI FIRMAGRUPKODU "
        "ACIKLAMA TGKODU SATICIKODU SATICIADI USER TIP VADETARIHI TAHSILTARIHI BANKAKODU BANKAADI ODEMEYERI "
        "HESAPTURU DOVIZTURU DOVIZTUTAR TLTEMP DOVTEMP FIRMAALTGRUPKODU FIRKODTEMP FIRADITEMP MERKEZHESAP "
        "FIRMAALTGRUPKODU1 FIRMAALTGRUPKODU2 DURUM EMANETBANKAKODU EMANETBANKAADI CEKSAHIBI VERILENCARI "
        "CFISNO "
        "CSIRA MALKODU MALADI ONCEKIBAKIYE YENIBAKIYE");
    p.ledger.table = bank ? s("bankahareket") : s("carihareket");
    p.ledger.movementType = QString::number(type);
    p.ledger.side = type == 27 ? LedgerSide::Credit : LedgerSide::Debit;
    p.ledger.sideMarker = type == 27 ? s("A") : s("B");
    p.ledger.documentColumn = s("CEKNO");
    p.ledger.keyedBySlip = true;
    p.ledger.dueDateColumn = s("VADETARIHI");
    p.ledger.stockColumns = !bank;
    p.ledger.cashBoxColumn = false;
    if (bank)
        p.ledger.describe = &bankDescription;
    p.binMovementType = QString::number(type);
    p.cashBoxRequired = false;
    p.checkLine = &checkCheque;
    p.headerToLines = {s("TURADI")};
    p.lineWordsColumn = s("YAZIILE");
    p.lineWords = &chequeWords;
    p.lineDefaults = {{s("TIP"), s("B")}, {s("DURUM"), s(kind.newState)}};
    p.headerDefaults = {{s("SATICINO"), 1}, {s("DOVIZKUR"), 1}, {s("TURADI"), s(kind.text)}};
    p.linked.guardedColumns = words(
        "FIRKOD TUTAR DOVIZTUTAR CEKNO VADETARIHI BANKAKODU BANKAADI ODEMEYERI CEKSAHIBI ACIKLAMA MALKODU");
    if (type == 26 || type == 27) {
        p.linked.changeRefusal = &portfolioChange;
        p.linked.deleteRefusal = &portfolioDelete;
    } else if (bank) {
        p.linked.changeRefusal = &collectedChange;
        p.linked.deleteRefusal = &collectedDelete;
    }
    if (takesFromPortfolio(type)) {
        p.linked.saved = &papersSaved;
        p.linked.removed = &papersRemoved;
    }
    static const char* const templates[] = {"mustericeki.prt", "kendicekimiz.prt", "mustericekiciro.prt",
                                            "bankatakasceki.prt", "bankateminatceki.prt"};
    p.templateFile = s(templates[&kind - kKinds]);
    return p;
}

}  // namespace

const ReceiptProfile& chequeSlip(double kind) {
    static const std::map<double, ReceiptProfile> profiles = [] {
        std::map<double, ReceiptProfile> all;
        for (double type : kChequeKinds) all.emplace(type, build(type));
        return all;
    }();
    const auto found = profiles.find(kind);
    return found != profiles.end() ? found->second : profiles.at(27);
}

QString kindText(double kind) {
    return s(kindOf(kind).text);
}

QString kindCaption(double kind) {
    for (const Kind& k : kKinds)
        if (k.type == kind)
            return s(k.caption);
    return s("Çek Giriş Bordrosu");
}

bool takesFromPortfolio(double kind) {
    return kind == 80 || kind == 100 || kind == 101;
}

bool onBankAccount(double kind) {
    return kind == 100 || kind == 101;
}

void takePortfolioCheque(QVariantMap& line, const QVariantMap& cheque, double kind) {
    if (cheque.value(s("TIP")).toString() != QLatin1String("B"))
        return;
    for (const char* column :
         {"CEKNO", "TUTAR", "DOVIZTUTAR", "VADETARIHI", "BANKAKODU", "BANKAADI", "DOVIZTURU"})
        line.insert(s(column), cheque.value(s(column)));
    line.insert(s("CFISNO"), cheque.value(s("FISNO")).toDouble());
    line.insert(s("CSIRA"), cheque.value(s("SIRA")).toDouble());
    line.insert(s("ACIKLAMA"), cheque.value(s("FIRADI")).toString());
    const QString owner = cheque.value(s("CEKSAHIBI")).toString();
    line.insert(s("CEKSAHIBI"), owner.isEmpty() ? cheque.value(s("FIRADI")).toString() : owner);
    line.insert(s("TIP"), s("B"));
    line.insert(s("DURUM"), s(kindOf(kind).pickedState));
}

QString chequeLineEndRefusal(const QVariantMap& line, QString& field) {
    if (line.value(s("CEKNO")).toString().trimmed().isEmpty()) {
        field = s("CEKNO");
        return s("Çek No Girmediniz!!!!");
    }
    if (!line.value(s("VADETARIHI")).toDate().isValid()) {
        field = s("VADETARIHI");
        return s("Vade Tarihi Girmediniz!!!!");
    }
    if (receipt_slip::lineAmount(line.value(s("TUTAR"))) == 0) {
        field = s("TUTAR");
        return s("Tutar Girmediniz!!!!");
    }
    if (line.value(s("BANKAKODU")).toDouble() < 1) {
        field = s("BANKAKODU");
        return s("Banka Belirtmediniz");
    }
    return {};
}

}  // namespace zitra::cheques
