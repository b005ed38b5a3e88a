/*
 * Classifies one request line by its supplied quantity, and from those classes derives the line's
 * text and the status of the whole request.
 */
#include "planning/request_status.h"

namespace zitra::planning {

Supply lineSupply(double requested, double supplied) {
    // Tested first, so 0 requested with 0 supplied is Full; 10 requested with -2 supplied falls
    // through to Partial.
    if (supplied >= requested)
        return Supply::Full;
    if (supplied != 0)
        return Supply::Partial;
    return Supply::Open;
}

double remainingQuantity(double requested, double supplied) {
    return double((long double)requested - (long double)supplied);
}

QString lineResultText(double requested, double supplied) {
    switch (lineSupply(requested, supplied)) {
        case Supply::Full:
            return QStringLiteral("Karşılandı");
        case Supply::Partial:
            return QStringLiteral("Karsilaniyor");
        case Supply::Open:
            break;
    }
    return QStringLiteral("Öneri");
}

QString requestStatusRule(const std::vector<RequestedLine>& lines) {
    bool allFull = !lines.empty();
    for (const RequestedLine& line : lines) {
        const Supply supply = lineSupply(line.requested, line.supplied);
        // One partial line settles it: 10/10 and 10/4 stop here, while 10/10 and 10/0 end as
        // "Öneri".
        if (supply == Supply::Partial)
            return QStringLiteral("Karşılanıyor");
        allFull = allFull && supply == Supply::Full;
    }
    return allFull ? QStringLiteral("Karsilandi") : QStringLiteral("Öneri");
}

}  // namespace zitra::planning
