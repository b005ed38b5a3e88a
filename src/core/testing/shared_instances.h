#pragma once

// What nearly every test file instantiates, made once in the test-support library and only declared here (the
// tests' precompiled headers hold this file): a test is compiled without optimisation, where the compiler
// would otherwise generate each of these again in each of several hundred files, an eighth of a file's time.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// Readable failures: Qt's values as their text, not as the bytes of their storage.
void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& texts, std::ostream* os);
void PrintTo(const QVariant& value, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QDateTime& moment, std::ostream* os);

// `kind` is "extern template" for the declarations below, "template" where the library makes them.
// EXPECT_EQ of two values of type `type`, and its failure.
#define ZITRA_SHARED_TEST_EQUALITY(kind, type)                                                          \
    kind testing::AssertionResult testing::internal::CmpHelperEQ<type, type>(const char*, const char*,  \
                                                                             const type&, const type&); \
    kind testing::AssertionResult testing::internal::CmpHelperEQFailure<type, type>(                    \
        const char*, const char*, const type&, const type&);

// Every shared instance.
#define ZITRA_SHARED_TEST_INSTANCES(kind)                                                             \
    kind class std::map<QString, QVariant>;                                                           \
    kind class std::_Rb_tree<QString, std::pair<const QString, QVariant>,                             \
                             std::_Select1st<std::pair<const QString, QVariant>>, std::less<QString>, \
                             std::allocator<std::pair<const QString, QVariant>>>;                     \
    kind class QMap<QString, QVariant>;                                                               \
    kind class QMapData<std::map<QString, QVariant>>;                                                 \
    kind class QtPrivate::QExplicitlySharedDataPointerV2<QMapData<std::map<QString, QVariant>>>;      \
    kind class QList<QString>;                                                                        \
    kind class QList<QVariant>;                                                                       \
    kind struct QArrayDataPointer<QString>;                                                           \
    kind struct QArrayDataPointer<QVariant>;                                                          \
    kind struct QtPrivate::QMovableArrayOps<QString>;                                                 \
    kind struct QtPrivate::QGenericArrayOps<QString>;                                                 \
    kind struct QtPrivate::QMovableArrayOps<QVariant>;                                                \
    kind struct QtPrivate::QGenericArrayOps<QVariant>;                                                \
    kind struct QTypedArrayData<QString>;                                                             \
    kind class std::vector<QVariantMap>;                                                              \
    kind class std::vector<QString>;                                                                  \
    kind class testing::internal::FloatingPoint<double>;                                              \
    kind struct testing::internal::SuiteApiResolver<testing::Test>;                                   \
    kind testing::AssertionResult testing::internal::CmpHelperFloatingPointEQ<double>(                \
        const char*, const char*, double, double);                                                    \
    ZITRA_SHARED_TEST_EQUALITY(kind, int)                                                             \
    ZITRA_SHARED_TEST_EQUALITY(kind, QString)                                                         \
    ZITRA_SHARED_TEST_EQUALITY(kind, QStringList)                                                     \
    kind std::string testing::PrintToString<QString>(const QString&);                                 \
    kind std::string testing::PrintToString<int>(const int&);                                         \
    kind std::string testing::PrintToString<double>(const double&);                                   \
    kind std::string testing::PrintToString<QStringList>(const QStringList&);

ZITRA_SHARED_TEST_INSTANCES(extern template)
