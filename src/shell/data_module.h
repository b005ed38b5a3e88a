#pragma once

#include <QHash>
#include <QObject>
#include <QVariantMap>

#include "db/query.h"
#include "session/form_context.h"
#include "session/lookup_models.h"

namespace zitra::shell {

struct LookupDataset;

// The data module `Kaynak`: the shared lookups of the run on the connection `ERP`. Every dataset keeps the
// parameter values it was last opened with, so a window that added a row simply reopens the dataset by name
// and every combo bound to it shows the row. A dataset that was never opened is an empty model.
class TKaynak : public QObject, public session::LookupModels {
  public:
    explicit TKaynak(session::FormContext& ctx, QObject* parent = nullptr);

    // The model of a dataset, by its dataset name or the name of its list source (SATICIT or SATICID).
    QAbstractItemModel* lookup(const QString& datasetName) override;
    db::QueryModel* model(const QString& datasetName);
    // Runs the dataset's statement again with its kept parameters. Throws db::DbError.
    void reopen(const QString& datasetName) override;
    // Sets some parameters (XSIRKOD, XFIRKOD...) and reopens.
    void reopenWith(const QString& datasetName, const QVariantMap& parameters);

    // Opens what the login needs before a company is chosen; company-filtered datasets come up empty.
    void openForLogin();
    // Gives every company-filtered dataset the logged-in company (and period keys) and reopens the main
    // window's list of lookups in its order.
    void reopenForCompany();
    // The parameters query `parametre`.
    void openParameters() { reopen(QStringLiteral("parametre")); }

  private:
    struct Entry {
        const LookupDataset* dataset;
        db::QueryModel* model;
        QVariantMap parameters;
    };
    Entry* entry(const QString& name);

    session::FormContext& ctx_;
    QHash<QString, Entry> entries_;
    QHash<QString, QString> dataSources_;  // list source name -> dataset name
};

}  // namespace zitra::shell
