#pragma once

// Dispatch notes, orders and offers as their own editors store them, for the tests of the bring-in pickers.
#include <QDate>
#include <QString>
#include <vector>

#include "testing/test_database.h"

namespace zitra::documents::test {

struct SourceLine {
    const char* code;
    double quantity;
    double amount;
    bool figured = true;  // false: stored without its net and total, as the line was never worked out
};

struct SourceDocument {
    double type = 222;
    double fisno = 1;
    double irsno = 1;
    QDate date;
    double account = 100;
    std::vector<SourceLine> lines;
    double kalan = 0;
    double invoice = 0;  // FATNO of header and lines
    QString company = QString::fromUtf8(zitra::testing::kCompany);
};

// The header and its lines; each line carries the snapshot its save left (MIKTARTEMP, TLTEMP,
// BIRIMMIKTARTEMP), a description of its own and a cashier that is not the invoice's.
inline void insertSource(const SourceDocument& d) {
    auto& db = zitra::testing::testDatabase();
    double total = 0;
    for (const SourceLine& line : d.lines) total += line.amount;
    db.exec(QStringLiteral("INSERT INTO irsstkfis (SIRKOD, FISTUR, FISNO, IRSNO, IRSTAR, FISTAR, FIRKOD, "
                           "FIRMAADI, FATNO, Kalan, FISTUT, NETFISTUT, GENTUT) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 'ALICI A', ?, ?, ?, ?, ?)"),
            {d.company, d.type, d.fisno, d.irsno, d.date, d.date, d.account, d.invoice, d.kalan, total, total,
             total});
    double sira = 0;
    for (const SourceLine& line : d.lines) {
        sira += 1;
        db.exec(
            QStringLiteral(
                "INSERT INTO irsstkdet (SIRKOD, FISTUR, FISNO, SIRA, IRSNO, IRSTAR, FISTAR, FIRKOD, FATNO, "
                "MALKODU, MALADI, BIRIMI, MIKTAR, FIYATI, TUTAR, KDV, KDVTUT, KDVSIZISKDUSTUTAR, "
                "TOPLAMSATIRTUTARI, MIKTARTEMP, TLTEMP, BIRIMMIKTARTEMP, MALKODUTEMP, ACIKLAMA, TIP, "
                "Kasiyer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'KG', ?, ?, ?, 0, 0, ?, ?, ?, ?, 1, ?, "
                "?, 'Malzeme', 9)"),
            {d.company,
             d.type,
             d.fisno,
             sira,
             d.irsno,
             d.date,
             d.date,
             d.account,
             d.invoice,
             QString::fromLatin1(line.code),
             QStringLiteral("AD ") + QString::fromLatin1(line.code),
             line.quantity,
             line.amount / line.quantity,
             line.amount,
             line.figured ? QVariant(line.amount) : QVariant(),
             line.figured ? QVariant(line.amount) : QVariant(),
             line.quantity,
             line.amount,
             QString::fromLatin1(line.code),
             QStringLiteral("satır %1").arg(sira)});
    }
}

inline double orderKalan(double fisno, double type = 230) {
    return zitra::testing::testDatabase()
        .scalar(QStringLiteral("SELECT Kalan FROM irsstkfis WHERE SIRKOD = ? AND FISTUR = ? AND FISNO = ?"),
                {QString::fromUtf8(zitra::testing::kCompany), type, fisno})
        .toDouble();
}

}  // namespace zitra::documents::test
