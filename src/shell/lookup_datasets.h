#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zitra::shell {

// One shared dataset of the data module: its name, the list source name forms bind through, the statement
// and the names of its parameters in the order of the statement's placeholders.
struct LookupDataset {
    QString name;
    QString dataSource;  // empty when forms use the dataset itself
    QString sql;
    QStringList parameters;  // XSIRKOD, XDONEM, XDONEMKODU, XFIRKOD, XKULLANICI
};

const std::vector<LookupDataset>& lookupDatasets();

// The datasets the login opens before a company is chosen (company-filtered ones come up empty).
const QStringList& loginDatasets();
// The datasets the main window reopens for the chosen company, in their order.
const QStringList& companyReopenOrder();

}  // namespace zitra::shell
