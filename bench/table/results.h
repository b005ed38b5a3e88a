#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The figures of one run as the table shows them, read from the benchmark programs' JSON files and the
// peer's.
namespace zitra::bench {

struct Figure {
    double median = 0;  // seconds
    double p95 = 0;
    std::optional<double> statements;  // the statements one run sent, where the work counts them
};

struct Row {
    QString work;
    QString size;
    std::optional<Figure> ours;
    std::optional<Figure> floor;
    std::optional<Figure> peer;
    QString failure;  // why our benchmark failed; empty when it ran
};

struct Results {
    std::vector<Row> rows;  // in the order the works first appear
    QString peerName;       // empty when no peer ran
    QJsonObject context;    // the first program's context
    QJsonArray benchmarks;  // every entry of our programs, as Google Benchmark wrote them
};

// A floor entry is named after its work with this ending.
inline const QString kFloorSuffix = QStringLiteral(" floor");

// Our size may name the document and then, after this separator, the database it was saved among ("50 lines;
// 100,000 cards"); a peer's entry of the same work and document size stands on that row.
inline const QString kSizeSeparator = QStringLiteral("; ");

// Reads each file: a program's JSON (Google Benchmark) or, when its context names a "peer", the peer's.
// Throws std::runtime_error for a file that cannot be read.
Results readResults(const QStringList& files);

}  // namespace zitra::bench
