#pragma once

#include <QString>
#include <vector>

namespace zitra::planning {

// How far a request line is supplied: partly while something (a negative quantity too) but less than
// requested came, fully once the supplied quantity reaches the requested one, otherwise open.
enum class Supply { Open, Partial, Full };
Supply lineSupply(double requested, double supplied);

// What is still to come: requested less supplied (a line supplied beyond its request goes below 0 and is no
// longer open).
double remainingQuantity(double requested, double supplied);

// The line's result text: "Karşılandı", "Karsilaniyor" or "Öneri".
QString lineResultText(double requested, double supplied);

struct RequestedLine {
    double requested = 0;
    double supplied = 0;
};

// The request's status from its lines: "Karşılanıyor" with any line partly supplied, else "Karsilandi" with
// every line fully supplied, else "Öneri" (a request without lines too).
QString requestStatusRule(const std::vector<RequestedLine>& lines);

// The status a request keeps once saved as not approved.
inline const QString& notApprovedStatus() {
    static const QString text = QStringLiteral("Onaylanmadı");
    return text;
}

}  // namespace zitra::planning
