/*
 * Checks the splitter that cuts SQL text into statements, the order of the schema files, and what
 * applySchema does to a database that already holds data. The upgrade tests share one pattern: put
 * a table back into an older shape with raw SQL, store rows under it, run applySchema, then read
 * information_schema and the rows to see the new shape with the data kept. They work on the
 * database from testDatabase(), so they remove or restore the rows they touched, and rely on
 * applySchema itself to bring altered tables back.
 */
#include "schema/schema_step.h"

#include <gtest/gtest.h>

#include "testing/test_database.h"

using zitra::schema::splitStatements;

namespace {

TEST(SchemaStep, splitsAtSemicolonsOutsideQuotesAndComments) {
    // Two cases cover the ways a quote can sit inside a string: doubled ('it''s; ok') and after a
    // backslash, where the C++ literal 'x\\';y' reaches the splitter as 'x\';y'. Ending the string
    // at that inner quote would cut the statement in two.
    struct Case {
        const char* sql;
        QStringList expected;
    } cases[] = {
        {"A; B;", {"A", "B"}},
        {"A;\n\n  ", {"A"}},
        {"INSERT INTO t VALUES ('a;b');", {"INSERT INTO t VALUES ('a;b')"}},
        {"INSERT INTO t VALUES ('it''s; ok');", {"INSERT INTO t VALUES ('it''s; ok')"}},
        {"INSERT INTO t VALUES ('x\\';y');", {"INSERT INTO t VALUES ('x\\';y')"}},
        {"CREATE TABLE `a;b` (x INT);", {"CREATE TABLE `a;b` (x INT)"}},
        {"-- note; here\nA;", {"A"}},
        {"/* a; b */ A; B", {"A", "B"}},
        {"A -- trailing; comment\n;", {"A"}},
    };
    // The SQL text is printed on failure, since the cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(splitStatements(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

TEST(SchemaStep, filesComeInSubsystemOrderStartingWithTheShell) {
    const QStringList files = zitra::schema::schemaFiles();
    // Stops the test here on an empty list, because first() below needs at least one element.
    ASSERT_FALSE(files.isEmpty());
    EXPECT_TRUE(files.first().endsWith(QLatin1String("-shell.sql"))) << files.first().toStdString();
    // The list must equal its own sorted copy, so file names alone decide the order. The
    // comparison is textual: a prefix of 10 would sort before 9, so numbers in the names need
    // equal width.
    QStringList sorted = files;
    sorted.sort();
    EXPECT_EQ(files, sorted);
}

TEST(SchemaStep, applyingTwiceChangesNothing) {
    auto& db = zitra::testing::testDatabase();
    // Takes one row per table with its column count, so a table or column added or dropped by the
    // second run makes the two snapshots differ.
    const auto before =
        db.rows(QStringLiteral("SELECT TABLE_NAME, COUNT(*) AS N FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() GROUP BY "
                               "TABLE_NAME ORDER BY TABLE_NAME"));
    // Row count of sirket, to catch a schema step that inserts a company row again on each run.
    const int companies = db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket")).toInt();
    zitra::schema::applySchema(db);
    const auto after =
        db.rows(QStringLiteral("SELECT TABLE_NAME, COUNT(*) AS N FROM information_schema.COLUMNS WHERE "
                               "TABLE_SCHEMA = DATABASE() GROUP BY "
                               "TABLE_NAME ORDER BY TABLE_NAME"));
    EXPECT_EQ(before, after);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sirket")).toInt(), companies);
}

TEST(SchemaStep, companyUserAndRightsTablesHaveTheirKeysAndExactFlags) {
    auto& db = zitra::testing::testDatabase();
    for (const char* table : {"sirket", "user", "yet", "yetkalip"}) {
        // STATISTICS holds one row per column of an index, so this count is the number of columns
        // in the primary key: three for yet, two for user, one each for sirket and yetkalip.
        EXPECT_EQ(db.scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = 'PRIMARY'"),
                            {QString::fromUtf8(table)})
                      .toInt(),
                  0 + (QByteArray(table) == "yet"    ? 3
                       : QByteArray(table) == "user" ? 2
                                                     : 1))
            << table;
    }
    // The count is exact, so adding a column to user means changing the number here as well.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                       "DATABASE() AND TABLE_NAME = 'user'"))
                  .toInt(),
              39);  // the stored format's 38 and the change counter
    // Only the exact word grants: a flag in small letters does not match "EVET".
    db.exec(QStringLiteral("UPDATE user SET stok = 'evet' WHERE SIRKOD = ? AND KODU = ?"),
            {QString::fromUtf8(zitra::testing::kCompany), QString::fromUtf8(zitra::testing::kAdminCode)});
    // This counts over the whole table, not just the row changed above, so it reaches 0 only when
    // no other user row holds 'EVET'.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM user WHERE stok = 'EVET'")).toInt(), 0);
    // Without a WHERE this sets the flag on all user rows, so later tests find it granted.
    db.exec(QStringLiteral("UPDATE user SET stok = 'EVET'"));
}

// A database made while the name keys were kept unfolded in the names' own character set gets the folded keys
// once, and the older key and its index are gone, with the cards and their names as they were.
TEST(SchemaStep, anOlderSearchKeyIsReplacedByTheFoldedOne) {
    auto& db = zitra::testing::testDatabase();
    db.exec(QStringLiteral("INSERT INTO stok (SIRKOD, KODU, ADI) VALUES ('ESK', 'E1', 'İĞNE')"));
    // Rebuilds the older key: a stored generated column that only upper-cases the name, plus the
    // index over it.
    db.execStatic(
        QStringLiteral("ALTER TABLE stok ADD COLUMN ADI_ARAMA VARCHAR(200) AS (UPPER(ADI)) STORED INVISIBLE, "
                       "ADD INDEX ix_stok_adi_arama (SIRKOD, ADI_ARAMA)"));
    zitra::schema::applySchema(db);
    // Lists the key columns that belong to ADI. The C++ text 'ADI\\_%' reaches SQL as 'ADI\_%',
    // where the escaped underscore stands for itself, so ADI is left out while ADI_ARAMA and
    // ADI_ANAHTAR both match.
    const auto keyColumns = [&] {
        QStringList columns;
        for (const auto& row : db.rows(QStringLiteral(
                 "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                 "TABLE_NAME = 'stok' AND COLUMN_NAME LIKE 'ADI\\_%' ORDER BY COLUMN_NAME")))
            columns << row.value(QStringLiteral("COLUMN_NAME")).toString();
        return columns;
    };
    // Comparing the whole list proves two things at once: the new key is there and the older one
    // is not.
    EXPECT_EQ(keyColumns(), QStringList{QStringLiteral("ADI_ANAHTAR")});
    // The index is checked apart from the column, because dropping only ADI_ARAMA could leave an
    // index of this name on SIRKOD.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'stok' AND INDEX_NAME = 'ix_stok_adi_arama'"))
            .toInt(),
        0);
    // The key of a row stored before the step is filled in too: İĞNE gives IGNE.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ADI_ANAHTAR FROM stok WHERE SIRKOD = 'ESK' AND KODU = 'E1'"))
                  .toString(),
              QStringLiteral("IGNE"));
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT ADI FROM stok WHERE SIRKOD = 'ESK' AND KODU = 'E1'")).toString(),
        QString::fromUtf8("İĞNE"));
    db.exec(QStringLiteral("DELETE FROM stok WHERE SIRKOD = 'ESK'"));
}

// A database whose name keys were kept in Latin-1 (where a name holding any other letter could not be saved)
// gets keys in the names' own character set, with every card and its key kept, and takes such names from then
// on; run again, the step leaves the new keys alone.
TEST(SchemaStep, aSearchKeyKeptInLatin1IsMadeAgainInTheNamesCharacterSetKeepingEveryRow) {
    auto& db = zitra::testing::testDatabase();
    // Clears rows an interrupted earlier run may have left, which would clash with the inserts or
    // spoil the count of 3.
    db.execStatic(QStringLiteral("DELETE FROM firma WHERE SIRKOD = 'ESK'"));
    // The current key and its index must go first, since the Latin-1 column below takes the same
    // names.
    db.execStatic(QStringLiteral(
        "ALTER TABLE firma DROP INDEX ix_firma_firmaadi_anahtar, DROP COLUMN FIRMAADI_ANAHTAR"));
    db.execStatic(QStringLiteral(
        "ALTER TABLE firma ADD COLUMN FIRMAADI_ANAHTAR VARCHAR(200) CHARACTER SET latin1 COLLATE latin1_bin "
        "AS (CONVERT(UPPER(FIRMAADI) USING latin1)) STORED INVISIBLE, "
        "ADD INDEX ix_firma_firmaadi_anahtar (SIRKOD, FIRMAADI_ANAHTAR)"));
    // Stores ÇAM 1 to ÇAM 3. Ç exists in Latin-1, so these names can be saved while the older key
    // is in place.
    for (int code = 1; code <= 3; ++code)
        db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('ESK', ?, ?)"),
                {code, QString::fromUtf8("ÇAM %1").arg(code)});
    // Asks the database anew at each call, so it can be used before and after the step.
    const auto keyCharset = [&] {
        return db
            .scalar(QStringLiteral(
                "SELECT CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                "AND TABLE_NAME = 'firma' AND COLUMN_NAME = 'FIRMAADI_ANAHTAR'"))
            .toString();
    };
    // Confirms that the older shape is really in place; otherwise the utf8mb4 check below could
    // pass without any conversion.
    ASSERT_EQ(keyCharset(), QStringLiteral("latin1"));
    zitra::schema::applySchema(db);
    EXPECT_EQ(keyCharset(), QStringLiteral("utf8mb4"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM firma WHERE SIRKOD = 'ESK'")).toInt(), 3);
    // The keys are computed again, not carried over: the Latin-1 key held ÇAM 1, the new one holds
    // CAM 1. ORDER BY FIRKOD fixes the order of the joined text.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(FIRMAADI_ANAHTAR ORDER BY FIRKOD) FROM firma "
                                       "WHERE SIRKOD = 'ESK'"))
                  .toString(),
              QStringLiteral("CAM 1,CAM 2,CAM 3"));
    // Filtering on the column as well as the index name gives one row, which shows that the
    // rebuilt index covers the new key column.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'firma' AND INDEX_NAME = "
                                 "'ix_firma_firmaadi_anahtar' AND COLUMN_NAME = 'FIRMAADI_ANAHTAR'"))
            .toInt(),
        1);
    // Cyrillic letters do not exist in Latin-1, and the emoji takes four bytes in UTF-8, so this
    // name needs utf8mb4. It is already in capitals with nothing to fold, so its key equals the
    // name.
    db.exec(QStringLiteral("INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI) VALUES ('ESK', 4, ?)"),
            {QString::fromUtf8("ЯБЛОКО 😀")});
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT FIRMAADI_ANAHTAR FROM firma WHERE SIRKOD = 'ESK' AND FIRKOD = 4"))
            .toString(),
        QString::fromUtf8("ЯБЛОКО 😀"));
    // Runs the step over a table already in the new shape; the three older rows and the one just
    // added make 4.
    zitra::schema::applySchema(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM firma WHERE SIRKOD = 'ESK'")).toInt(), 4);
    db.execStatic(QStringLiteral("DELETE FROM firma WHERE SIRKOD = 'ESK'"));
}

TEST(SchemaStep, theKindColumnsOfAnOlderDatabaseAreWidenedKeepingTheirValues) {
    auto& db = zitra::testing::testDatabase();
    // Narrows both columns to their older widths. The values stored next fill them exactly: KREDI
    // KART is 10 characters and 100 is 3, so any loss while widening would show.
    db.execStatic(
        QStringLiteral("ALTER TABLE stkfis MODIFY COLUMN TIP VARCHAR(10) COLLATE utf8mb4_bin DEFAULT NULL"));
    db.execStatic(QStringLiteral(
        "ALTER TABLE cop MODIFY COLUMN ISLEMTURU VARCHAR(3) COLLATE utf8mb4_bin DEFAULT NULL"));
    db.exec(QStringLiteral(
        "INSERT INTO stkfis (SIRKOD, FISTUR, FISNO, TIP) VALUES ('ESK', 100, 1, 'KREDI KART')"));
    db.exec(QStringLiteral("INSERT INTO cop (SIRKOD, ISLEMTURU) VALUES ('ESK', '100')"));
    zitra::schema::applySchema(db);
    // Reads the full column type, so the checks below compare the width as well as the kind.
    const auto columnType = [&](const char* table, const char* column) {
        return db
            .scalar(QStringLiteral("SELECT COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                    {QString::fromLatin1(table), QString::fromLatin1(column)})
            .toString();
    };
    EXPECT_EQ(columnType("stkfis", "TIP"), QStringLiteral("varchar(20)"));
    EXPECT_EQ(columnType("cop", "ISLEMTURU"), QStringLiteral("varchar(10)"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TIP FROM stkfis WHERE SIRKOD = 'ESK'")).toString(),
              QStringLiteral("KREDI KART"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ISLEMTURU FROM cop WHERE SIRKOD = 'ESK'")).toString(),
              QStringLiteral("100"));
    db.exec(QStringLiteral("DELETE FROM stkfis WHERE SIRKOD = 'ESK'"));
    db.exec(QStringLiteral("DELETE FROM cop WHERE SIRKOD = 'ESK'"));
}

// A cash transaction stored before its table had the change counter gets it with the next schema step, its
// row kept, counting as never saved since (0).
TEST(SchemaStep, aStoredDatabaseGetsTheCashTransactionsChangeCounterKeepingItsRows) {
    auto& db = zitra::testing::testDatabase();
    // The index goes before the column, because dropping SURUM alone would leave an index of the
    // same name on SIRKOD. IF EXISTS lets both statements run whichever shape the table is in.
    db.execStatic(QStringLiteral("DROP INDEX IF EXISTS ix_kasaislem_sirkod_surum ON kasaislem"));
    db.execStatic(QStringLiteral("ALTER TABLE kasaislem DROP COLUMN IF EXISTS SURUM"));
    db.exec(QStringLiteral("INSERT INTO kasaislem (SIRKOD, KODU, TUTAR) VALUES ('ESK', 1, 250)"));
    zitra::schema::applySchema(db);
    // Expects 2 because STATISTICS has one row for each column of the index.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = 'kasaislem' AND INDEX_NAME = "
                                 "'ix_kasaislem_sirkod_surum'"))
            .toInt(),
        2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT SURUM FROM kasaislem WHERE SIRKOD = 'ESK'")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TUTAR FROM kasaislem WHERE SIRKOD = 'ESK'")).toDouble(), 250);
    db.exec(QStringLiteral("DELETE FROM kasaislem WHERE SIRKOD = 'ESK'"));
}

// A database stored before the change counter came gets it back on every table that carries it now, with the
// indexes it is part of, from the next schema step: a counter a table has only in its CREATE TABLE would be
// missing there.
TEST(SchemaStep, aStoredDatabaseGetsEveryChangeCounterAndItsIndexes) {
    auto& db = zitra::testing::testDatabase();
    // Turns each result row into one text line for comparison. A QVariantMap iterates by key, so
    // the cells follow the column names and not the SELECT order: a counter row reads COLUMN_TYPE,
    // d, t.
    const auto lines = [&](const char* sql) {
        QStringList out;
        for (const QVariantMap& row : db.rows(QString::fromLatin1(sql))) {
            QStringList cells;
            for (const QVariant& cell : row) cells << cell.toString();
            out << cells.join(u'|');
        }
        return out;
    };
    // COALESCE writes '-' for a column without a default, which would otherwise look the same as
    // an empty one once turned into text.
    const char* counters =
        "SELECT LOWER(TABLE_NAME) AS t, COLUMN_TYPE, COALESCE(COLUMN_DEFAULT, '-') AS d FROM "
        "information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = 'SURUM' ORDER BY t";
    // The inner query finds the indexes that contain SURUM; the outer one lists all their columns
    // with their positions, so a lost neighbour column or a changed order is noticed too.
    const char* indexes =
        "SELECT LOWER(s.TABLE_NAME) AS t, s.INDEX_NAME, s.SEQ_IN_INDEX, s.COLUMN_NAME FROM "
        "information_schema.STATISTICS s WHERE s.TABLE_SCHEMA = DATABASE() AND (s.TABLE_NAME, s.INDEX_NAME) "
        "IN "
        "(SELECT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
        "AND COLUMN_NAME = 'SURUM') ORDER BY t, s.INDEX_NAME, s.SEQ_IN_INDEX";
    const QStringList countersBefore = lines(counters);
    const QStringList indexesBefore = lines(indexes);
    // Keeps the test from passing on nothing: with empty lists, the comparisons at the end would
    // hold trivially.
    ASSERT_GT(countersBefore.size(), 10);
    // The list of indexes is read once, before the first drop. Indexes go before the columns, so
    // none survives in a shortened form under its old name.
    for (const QVariantMap& index : db.rows(QStringLiteral(
             "SELECT DISTINCT TABLE_NAME, INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
             "DATABASE() AND COLUMN_NAME = 'SURUM'")))
        db.execStatic(QStringLiteral("DROP INDEX `%1` ON `%2`")
                          .arg(index.value(QStringLiteral("INDEX_NAME")).toString(),
                               index.value(QStringLiteral("TABLE_NAME")).toString()));
    for (const QVariantMap& counter : db.rows(QStringLiteral(
             "SELECT TABLE_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
             "COLUMN_NAME = 'SURUM'")))
        db.execStatic(QStringLiteral("ALTER TABLE `%1` DROP COLUMN SURUM")
                          .arg(counter.value(QStringLiteral("TABLE_NAME")).toString()));
    // Proves that the counters are really gone, so what is found after the step was put there by
    // it.
    ASSERT_TRUE(lines(counters).isEmpty());
    zitra::schema::applySchema(db);
    // Type, default and table must match the first snapshot, and below it the index names, columns
    // and positions.
    EXPECT_EQ(lines(counters), countersBefore);
    EXPECT_EQ(lines(indexes), indexesBefore);
}

}  // namespace

// The type names a fresh database needs are there after the schema step; on a stored database a name the
// company changed stays, a row it lost comes back, and the profit setting it chose is not joined by another.
TEST(SchemaStep, referenceRowsAreDeliveredWithoutOverwritingACompanysOwn) {
    auto& db = zitra::testing::testDatabase();
    // Table and column names are put into the SQL text because a placeholder can stand only for a
    // value; the code itself is bound.
    const auto name = [&](const char* table, const char* key, const char* nameColumn, const QVariant& code) {
        return db
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(QString::fromLatin1(nameColumn), QString::fromLatin1(table),
                             QString::fromLatin1(key)),
                    {code})
            .toString();
    };
    const auto count = [&](const char* table) {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    };
    // The code is a QVariant because some of these tables are looked up by number and others by
    // text, as with malzemetip.
    struct Row {
        const char* table;
        const char* key;
        const char* nameColumn;
        QVariant code;
        const char* name;
    } rows[] = {
        {"islemturu", "KODU", "ADI", 1, "DEVİR (ALACAK)"},
        {"islemturu", "KODU", "ADI", 22, "TAHSİLAT GİRİŞİ"},
        {"islemturu", "KODU", "ADI", 53, "GÖNDERİLEN HAVALE"},
        {"odmtur", "FISKODU", "ADI", 1, "PESIN"},
        {"odmtur", "FISKODU", "ADI", 3, "KREDİ"},
        {"malzemetip", "KODU", "ACIKLAMA", QStringLiteral("1"), "TİCARİ MAL"},
        {"malzemetip", "KODU", "ACIKLAMA", QStringLiteral("2"), "MAMUL"},
        {"malzemetip", "KODU", "ACIKLAMA", QStringLiteral("5"), "HAMMADDE"},
        {"malzemetip", "KODU", "ACIKLAMA", QStringLiteral("6"), "YARI MAMUL"},
        {"hesapplanimaster", "HesapKodu", "Aciklama1", QStringLiteral("100"), "KASA"},
        {"hesapplanimaster", "HesapKodu", "Aciklama1", QStringLiteral("600"), "YURTİÇİ SATIŞLAR"},
        {"fistur", "FISKODU", "ADI", 20, "SATIŞ FATURASI"},
        {"fistur", "FISKODU", "ADI", 233, "Ambar Transfer Fişi"},
        {"islemtur", "FISKODU", "ADI", 226, "STOK SARF  ÇIKIŞ FİŞİ"},
        {"islemtur", "FISKODU", "ADI", 240, "SATIŞ HEDEF GİRİŞİ"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(name(row.table, row.key, row.nameColumn, row.code), QString::fromUtf8(row.name))
            << row.table;
    // The totals are exact, so a type row added to the delivered data, or one left behind by
    // another test, changes them.
    EXPECT_EQ(count("islemturu"), 8);
    EXPECT_EQ(count("odmtur"), 4);
    EXPECT_EQ(count("malzemetip"), 6);
    EXPECT_EQ(count("fistur"), 21);
    EXPECT_EQ(count("islemtur"), 22);
    // GROUP_CONCAT joins the setting of all rows, so this checks the value and that there is one:
    // a second row would give SIZ,SIZ.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(KARGOSTERIMI) FROM parametreler")).toString(),
              QStringLiteral("SIZ"));

    // Plays a company's own changes: a renamed type, a lost row, another profit setting, and a
    // type of its own under code 9.
    db.exec(QStringLiteral("UPDATE odmtur SET ADI = 'NAKİT' WHERE FISKODU = 1"));
    db.exec(QStringLiteral("DELETE FROM islemturu WHERE KODU = 22"));
    db.exec(QStringLiteral("UPDATE parametreler SET KARGOSTERIMI = 'LI'"));
    db.exec(QStringLiteral("INSERT INTO malzemetip (KODU, ACIKLAMA) VALUES ('9', 'AMBALAJ')"));
    zitra::schema::applySchema(db);
    EXPECT_EQ(name("odmtur", "FISKODU", "ADI", 1), QString::fromUtf8("NAKİT"));
    EXPECT_EQ(name("islemturu", "KODU", "ADI", 22), QString::fromUtf8("TAHSİLAT GİRİŞİ"));
    // A default row inserted beside the chosen one would show here as a second value after a
    // comma.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(KARGOSTERIMI) FROM parametreler")).toString(),
              QStringLiteral("LI"));
    // The 6 delivered rows plus the company's own make 7, so its row was kept and none was
    // doubled.
    EXPECT_EQ(count("malzemetip"), 7);

    // With the table empty there is no choice to respect, so the step delivers the default again.
    db.exec(QStringLiteral("DELETE FROM parametreler"));
    zitra::schema::applySchema(db);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(KARGOSTERIMI) FROM parametreler")).toString(),
              QStringLiteral("SIZ"));
    // Only the renamed type and the extra row still need undoing; the steps above already brought
    // back type 22 and the SIZ setting.
    db.exec(QStringLiteral("UPDATE odmtur SET ADI = 'PESIN' WHERE FISKODU = 1"));
    db.exec(QStringLiteral("DELETE FROM malzemetip WHERE KODU = '9'"));
}
