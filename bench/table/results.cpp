/*
 * Merges benchmark JSON files into one list of rows, one per work and size. Each entry's name is
 * stripped to its work, then a row is looked up or added and the entry fills one slot of it: ours,
 * floor, peer or failure. Files are taken in the order given, and our files must come before the
 * peer's: a peer size can join a longer size of ours only when that row already exists.
 */
#include "results.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <stdexcept>

namespace zitra::bench {

namespace {

QJsonObject readObject(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &error);
    if (!document.isObject())
        throw std::runtime_error(file.toStdString() + ": " + error.errorString().toStdString());
    return document.object();
}

// The reference points into the vector, so it holds only until the next row is added; callers use
// it at once and look it up again for the next entry.
Row& rowFor(Results& results, const QString& work, const QString& size) {
    for (Row& row : results.rows) {
        if (row.work == work && row.size == size)
            return row;
    }
    results.rows.push_back({work, size, {}, {}, {}, {}});
    return results.rows.back();
}

// The peer's work of the document size: our row of that work and document, or a row of its own.
Row& peerRowFor(Results& results, const QString& work, const QString& size) {
    for (Row& row : results.rows) {
        // A size without the separator is its own first section. For "50 lines; 100,000 cards" the
        // section is "50 lines", so a peer's "50 lines" matches; the first matching row wins.
        if (row.work == work && (row.size == size || row.size.section(kSizeSeparator, 0, 0) == size))
            return row;
    }
    return rowFor(results, work, size);
}

// The work as registered: Google Benchmark adds the run's settings ("/iterations:300/manual_time").
QString workName(const QJsonObject& entry) {
    // Both parts are optional and tied to the end, so a peer's plain name passes unchanged.
    static const QRegularExpression settings(QStringLiteral("(/iterations:\\d+)?(/manual_time)?$"));
    return entry.value(QStringLiteral("name")).toString().remove(settings);
}

Figure figure(const QJsonObject& entry) {
    Figure figure{
        entry.value(QStringLiteral("median")).toDouble(), entry.value(QStringLiteral("p95")).toDouble(), {}};
    // Left empty when the key is absent, which keeps "not counted" apart from a count of 0.
    if (entry.contains(QStringLiteral("statements")))
        figure.statements = entry.value(QStringLiteral("statements")).toDouble();
    return figure;
}

}  // namespace

Results readResults(const QStringList& files) {
    Results results;
    for (const QString& file : files) {
        const QJsonObject object = readObject(file);
        const QJsonObject context = object.value(QStringLiteral("context")).toObject();
        const QString peer = context.value(QStringLiteral("peer")).toString();
        if (!peer.isEmpty())
            results.peerName = peer;
        else if (results.context.isEmpty())
            results.context = context;
        for (const QJsonValue& value : object.value(QStringLiteral("benchmarks")).toArray()) {
            const QJsonObject entry = value.toObject();
            if (peer.isEmpty())
                results.benchmarks.append(entry);
            QString work = workName(entry);
            const QString size = entry.value(QStringLiteral("label")).toString();
            const bool failed = entry.value(QStringLiteral("error_occurred")).toBool();
            if (!peer.isEmpty()) {
                Row& row = peerRowFor(results, work, size);
                // A failed peer entry still gets its row, but the figure stays empty rather than
                // showing zeros.
                if (!failed)
                    row.peer = figure(entry);
                continue;
            }
            // A benchmark that failed before it reported has no size; its work's row shows the failure.
            const bool isFloor = work.endsWith(kFloorSuffix);
            // The suffix is at the end only because workName() has already dropped the run
            // settings.
            if (isFloor)
                work.chop(kFloorSuffix.size());
            Row& row = rowFor(results, work, size);
            if (failed)
                row.failure = entry.value(QStringLiteral("error_message")).toString();
            else if (isFloor)
                row.floor = figure(entry);
            else
                row.ours = figure(entry);
        }
    }
    return results;
}

}  // namespace zitra::bench
