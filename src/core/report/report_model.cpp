/*
 * Maps the enums of the template model to the names a template file uses and back, and gives the
 * sizes of named papers. One constexpr table per enum serves both directions through nameOf and
 * valueOf, so a spelling lives in one place and the public functions just pick the table. The two
 * model methods that need code, the printed page size and the band search, are here too. Nothing
 * keeps state or raises an error: an unknown name comes back as an empty result that the caller
 * has to check.
 */
#include "report/report_model.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zitra::report {

namespace {

// An enumerator without a row in its table gives an empty string, and the compiler does not point
// it out, so a new enumerator needs a new row and a larger array size.
template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value) {
    for (const auto& [item, name] : table)
        if (item == value)
            return QString::fromLatin1(name);
    return {};
}

// Case is ignored: "EAN13" and "ean13" both give Ean13, and writing it back uses the table's
// spelling.
template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& table, const QString& name) {
    for (const auto& [item, itemName] : table)
        if (name.compare(QLatin1String(itemName), Qt::CaseInsensitive) == 0)
            return item;
    return std::nullopt;
}

constexpr std::array<std::pair<BandType, const char*>, 9> kBandTypes{{
    {BandType::Title, "title"},
    {BandType::PageHeader, "pageHeader"},
    {BandType::ColumnHeader, "columnHeader"},
    {BandType::GroupHeader, "groupHeader"},
    {BandType::MasterData, "masterData"},
    {BandType::DetailData, "detailData"},
    {BandType::GroupFooter, "groupFooter"},
    {BandType::Summary, "summary"},
    {BandType::PageFooter, "pageFooter"},
}};

// These names are also the XML element names of the objects, so they have to be valid as such.
constexpr std::array<std::pair<ObjectKind, const char*>, 5> kObjectKinds{{
    {ObjectKind::Text, "text"},
    {ObjectKind::Line, "line"},
    {ObjectKind::Rectangle, "rectangle"},
    {ObjectKind::Image, "image"},
    {ObjectKind::Barcode, "barcode"},
}};

constexpr std::array<std::pair<BarcodeType, const char*>, 6> kBarcodeTypes{{
    {BarcodeType::Ean13, "ean13"},
    {BarcodeType::Ean8, "ean8"},
    {BarcodeType::Code128, "code128"},
    {BarcodeType::Code39, "code39"},
    {BarcodeType::Itf14, "itf14"},
    {BarcodeType::QrCode, "qrcode"},
}};

constexpr std::array<std::pair<Aggregate, const char*>, 5> kAggregates{{
    {Aggregate::Sum, "sum"},
    {Aggregate::Count, "count"},
    {Aggregate::Min, "min"},
    {Aggregate::Max, "max"},
    {Aggregate::Average, "average"},
}};

constexpr std::array<std::pair<ResetScope, const char*>, 3> kResetScopes{{
    {ResetScope::Report, "report"},
    {ResetScope::Page, "page"},
    {ResetScope::Group, "group"},
}};

struct Paper {
    const char* name;
    double width;
    double height;
};

// Millimetres with the short side first, which makes a lookup give the portrait size.
constexpr std::array<Paper, 5> kPapers{{
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"A3", 297, 420},
    {"Letter", 215.9, 279.4},
    {"Legal", 215.9, 355.6},
}};

}  // namespace

// In landscape 210 x 297 gives 297 x 210, and so does 297 x 210; a portrait label of 100 x 50
// stays 100 x 50.
QSizeF PageSetup::sizeMm() const {
    if (orientation == Orientation::Landscape)
        return {std::max(widthMm, heightMm), std::min(widthMm, heightMm)};
    return {widthMm, heightMm};
}

// The first match wins. The pointer goes into `bands`, so adding or removing bands can leave it
// dangling.
const Band* ReportTemplate::findBand(const QString& name) const {
    for (const Band& band : bands)
        if (band.name.compare(name, Qt::CaseInsensitive) == 0)
            return &band;
    return nullptr;
}

QString bandTypeName(BandType type) {
    return nameOf(kBandTypes, type);
}
std::optional<BandType> bandTypeFromName(const QString& name) {
    return valueOf(kBandTypes, name);
}
QString objectKindName(ObjectKind kind) {
    return nameOf(kObjectKinds, kind);
}
std::optional<ObjectKind> objectKindFromName(const QString& name) {
    return valueOf(kObjectKinds, name);
}
QString barcodeTypeName(BarcodeType type) {
    return nameOf(kBarcodeTypes, type);
}
std::optional<BarcodeType> barcodeTypeFromName(const QString& name) {
    return valueOf(kBarcodeTypes, name);
}
QString aggregateName(Aggregate aggregate) {
    return nameOf(kAggregates, aggregate);
}
std::optional<Aggregate> aggregateFromName(const QString& name) {
    return valueOf(kAggregates, name);
}
QString resetScopeName(ResetScope scope) {
    return nameOf(kResetScopes, scope);
}
std::optional<ResetScope> resetScopeFromName(const QString& name) {
    return valueOf(kResetScopes, name);
}

std::optional<QSizeF> paperSizeMm(const QString& paper) {
    for (const Paper& p : kPapers)
        if (paper.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QSizeF(p.width, p.height);
    return std::nullopt;
}

}  // namespace zitra::report
