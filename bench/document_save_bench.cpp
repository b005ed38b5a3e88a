#include "document_save_bench.h"

#include <map>
#include <stdexcept>

#include "db/values_table.h"
#include "documents/family/document_commands.h"
#include "documents/family/slip_save.h"
#include "support/bare_sql.h"
#include "support/bench_context.h"
#include "support/document_save_step.h"
#include "support/timing.h"

namespace zitra::bench {

namespace {

using documents::DocRow;
using documents::DocumentEditor;

// The next floor document's number, shared by every floor of the program: counting down from far above the
// stored documents, while a save takes the number after the highest, so the two never meet.
double nextFloorNumber() {
    static double number = 9000000;
    return number--;
}

void ours(const DocumentSave& save) {
    struct Run {
        FailingPrompter prompter;
        std::unique_ptr<DocumentEditor> document;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {save.work, save.size, save.iterations, true}, [seed = save.seed](benchmark::State&) { seed(); },
        [run] { saveOrThrow(*run->document, run->prompter, "the document"); },
        [run, make = save.make] {
            if (run->document)
                run->document->close();
            run->document = make();
        });
}

// The card totals of the document's side moved by each card's delta and its balance and average set, one
// statement per slice of cards, prepared once per number of cards.
class CardMoves {
  public:
    explicit CardMoves(const documents::DocumentProfile& profile) : profile_(profile) {}
    void run(const std::vector<QVariantList>& deltas) {
        db::forEachSlice(deltas, 3, [this](const std::vector<QVariantList>& slice) {
            QVariantList values;
            for (const QVariantList& row : slice) values << row;
            values << benchCompany();
            statementOf(slice.size()).run(values);
        });
    }

  private:
    PreparedStatement& statementOf(std::size_t cards) {
        auto& statement = statements_[cards];
        if (!statement) {
            std::vector<QVariantList> shape(cards, QVariantList{QString(), 0.0, 0.0});
            const db::ValuesTable table = db::valuesTable({"KODU", "DQ", "DV"}, shape);
            const bool exit = profile_.stockSide == documents::StockSide::Exit;
            const QString quantity = exit ? QStringLiteral("CIKMIK") : QStringLiteral("GIRMIK");
            const QString value =
                exit ? QStringLiteral("CIKISLARINTUTARI") : QStringLiteral("GIRISLERINTUTARI");
            const QString average = exit ? QStringLiteral("ORTSATISFIYATI") : QStringLiteral("ORTALISFIYATI");
            statement = std::make_unique<PreparedStatement>(
                QStringLiteral("UPDATE %1 s JOIN (%2) d ON s.KODU = d.KODU SET s.%3 = ROUND(s.%3 + d.DQ, 4), "
                               "s.%4 = ROUND(s.%4 + d.DV, 4), s.MEVCUT = s.MEVCUT %5 d.DQ, "
                               "s.%6 = IF(s.%3 = 0, 0, s.%4 / s.%3) WHERE s.SIRKOD = ?")
                    .arg(db::quoteIdentifier(profile_.stockCardTable), table.sql, quantity, value,
                         exit ? QStringLiteral("-") : QStringLiteral("+"), average));
        }
        return *statement;
    }

    const documents::DocumentProfile& profile_;
    std::map<std::size_t, std::unique_ptr<PreparedStatement>> statements_;
};

void floor(const DocumentSave& save) {
    struct Run {
        std::unique_ptr<DocumentEditor> document;
        std::unique_ptr<RowsInsert> header, lines, ledger, audit;
        std::unique_ptr<CardMoves> cards;
    };
    auto run = std::make_shared<Run>();
    addWork(
        {save.work + " floor", save.size, save.iterations, true},
        [run, save](benchmark::State&) {
            save.seed();
            run->document = save.make();
            const documents::DocumentProfile& profile = run->document->profile();
            run->header = std::make_unique<RowsInsert>(profile.tables.header,
                                                       run->document->header().layout().columns());
            run->lines = std::make_unique<RowsInsert>(profile.tables.lines,
                                                      run->document->lines().front().layout().columns());
            run->cards = std::make_unique<CardMoves>(profile);
            run->ledger = std::make_unique<RowsInsert>(
                profile.ledgerTable, QStringList{"SIRKOD", "FIRKOD", "FISNO", "ISLEMTURU", "TARIH", "BORC",
                                                 "ALACAK", "TUTAR", "ACIKLAMA"});
            run->audit = std::make_unique<RowsInsert>(
                QStringLiteral("log"),
                QStringList{"SIRKOD", "TARIH", "SAAT", "DURUM", "EKRAN", "KULLANICI", "ACIKLAMA"});
        },
        [run] {
            QSqlDatabase handle = benchDatabase().handle();
            if (!handle.transaction())
                throw std::runtime_error("the transaction did not start");
            const DocumentEditor& document = *run->document;
            const documents::DocumentProfile& profile = document.profile();
            const QString company = benchCompany();
            const double number = nextFloorNumber();
            DocRow header = document.header();
            header.set("FISNO", number);
            header.set("FATNO", number);
            QVariantList headerValues;
            for (int c = 0; c < header.layout().size(); ++c) headerValues << header.at(c);
            run->header->run({headerValues});

            std::vector<QVariantList> lines, audit;
            std::map<QString, std::pair<double, double>> moves;
            double total = 0;
            for (const DocRow& line : document.lines()) {
                QVariantList values;
                for (int c = 0; c < line.layout().size(); ++c) values << line.at(c);
                values[line.layout().indexOf(QStringLiteral("FISNO"))] = number;
                lines.push_back(values);
                auto& move = moves[line.text("MALKODU")];
                move.first += line.num("MIKTAR");
                move.second += line.num("KDVSIZISKDUSTUTAR");
                total += line.num("TOPLAMSATIRTUTARI");
                audit.push_back({company, QDate(2026, 3, 10), QStringLiteral("12:00:00"),
                                 QStringLiteral("ÜRÜN EKLENDİ"), profile.auditScreenName,
                                 QStringLiteral("BENCH"),
                                 QStringLiteral("MAL KODU:") + line.text("MALKODU")});
            }
            audit.push_back({company, QDate(2026, 3, 10), QStringLiteral("12:00:00"),
                             QStringLiteral("EKLENDİ"), profile.auditScreenName, QStringLiteral("BENCH"),
                             QStringLiteral("FATNO:%1").arg(number)});
            run->lines->run(lines);
            std::vector<QVariantList> deltas;
            for (const auto& [code, move] : moves) deltas.push_back({code, move.first, move.second});
            run->cards->run(deltas);
            run->ledger->run(
                {{company, header.value("FIRKOD"), number, profile.movementText, QDate(2026, 3, 10),
                  profile.ledgerDebit ? total : 0.0, profile.ledgerDebit ? 0.0 : total, total, QString()}});
            run->audit->run(audit);
            if (!handle.commit())
                throw std::runtime_error("the commit failed");
        });
}

}  // namespace

void addDocumentSave(const DocumentSave& save) {
    ours(save);
    floor(save);
}

}  // namespace zitra::bench
