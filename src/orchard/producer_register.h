#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "db/database.h"

namespace zitra::orchard {

// The producer register (`mustahsiltanimi`): identity data the producer receipt copies. A producer is
// numbered by the store (`IDNO`); nothing keeps the same person from being registered twice.

const QStringList& producerColumns();

// The company's producers by number, every column and the change counter.
std::vector<QVariantMap> companyProducers(db::Database& db, const QString& company);
// The pick list's search: names matching the typed text anywhere, blanks standing for any run of text.
std::vector<QVariantMap> searchProducers(db::Database& db, const QString& company, const QString& typed);

struct ProducerRefusal {
    QString column;
    QString message;
};
// The first required field left empty: TCNO, ADISOYADI, BABAADI, DOGURMYERITARIHI, ADRESI.
std::optional<ProducerRefusal> producerRefusal(const QVariantMap& record);
// Inserts a producer without IDNO (or whose IDNO is no longer on file), else rewrites it; returns the IDNO.
// A producer another window saved since the record's change counter was listed throws db::StaleWindow.
qlonglong saveProducer(db::Database& db, const QString& company, const QString& userName,
                       const QVariantMap& record);
// Deletes the producer with that number; receipts that copied it keep their copies. A producer another window
// saved since `changeCounter` was listed throws db::StaleWindow.
bool deleteProducer(db::Database& db, const QString& company, qlonglong idno, const QVariant& changeCounter);

// The fields a receipt copies from a picked producer: the two numbers as plain digits.
QVariantMap receiptFieldsOfProducer(const QVariantMap& producer);

}  // namespace zitra::orchard
