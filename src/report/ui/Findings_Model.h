// The findings of a report as a table: severity, file, list, row, column and message, one line per
// finding in the report's order. The severity is written in its colour.
#pragma once

#include <QAbstractTableModel>

#include <vector>

#include "report/Configuration_Review.h"
#include "text/Text_Table.h"

namespace tessaro {

class Findings_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Severity, File, List, Row, Field, Message, Column_Count };

    Findings_Model(const Text_Table& texts, QObject* parent = nullptr);

    void Set_Findings(std::vector<Finding> findings);
    const std::vector<Finding>& Findings() const { return findings_; }
    const Finding* Finding_At(int line) const;
    // The headers and severity names again from the text table (after a language change).
    void Texts_Changed();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Text_Table& texts_;
    std::vector<Finding> findings_;
};

} // namespace tessaro
