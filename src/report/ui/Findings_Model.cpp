/*
 * Serves the report's findings to a table view, one line per finding and one column per Column
 * value before Column_Count. Finding texts come straight from each Finding. Headers and severity
 * names are read from the shared text table on every call, so after a language change
 * Texts_Changed only has to tell the views to read them again.
 */
#include "report/ui/Findings_Model.h"

#include <QBrush>

#include "report/Report_Window_Texts.h"
#include "toolkit/ui/Style.h"

namespace tessaro {

Findings_Model::Findings_Model(const Text_Table& texts, QObject* parent)
    : QAbstractTableModel(parent), texts_(texts) {}

// The reset makes attached views drop their current line and selection and read every line again,
// since the old findings may not match the new ones at all.
void Findings_Model::Set_Findings(std::vector<Finding> findings) {
    beginResetModel();
    findings_ = std::move(findings);
    endResetModel();
}

// Out-of-range lines, including -1 for no current line, give nullptr; data and the window's
// callers rely on this rather than checking bounds themselves.
const Finding* Findings_Model::Finding_At(int line) const {
    if (line < 0 || line >= static_cast<int>(findings_.size()))
        return nullptr;
    return &findings_[static_cast<std::size_t>(line)];
}

// Of the cells, only the severity column's text comes from the text table, so only that column is
// repainted; the check skips an empty model, where index(-1, Severity) would be invalid.
void Findings_Model::Texts_Changed() {
    emit headerDataChanged(Qt::Horizontal, 0, Column_Count - 1);
    if (!findings_.empty())
        emit dataChanged(index(0, Severity), index(rowCount() - 1, Severity));
}

int Findings_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(findings_.size());
}

int Findings_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Column_Count;
}

QVariant Findings_Model::data(const QModelIndex& index, int role) const {
    const Finding* finding = Finding_At(index.row());
    if (finding == nullptr)
        return {};
    // The severity column alone gets a foreground brush; any other role and column goes on to the
    // checks below.
    if (role == Qt::ForegroundRole && index.column() == Severity) {
        const Map_Colours& colours = Exchange_Map_Colours();
        switch (finding->severity) {
        case Finding_Severity::Error:
            return QBrush(colours.error);
        case Finding_Severity::Warning:
            return QBrush(colours.warning);
        case Finding_Severity::Note:
            return QBrush(colours.note);
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == Row)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip repeats the display text, so a value cut by a narrow column can still be read in
    // full.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (static_cast<Column>(index.column())) {
    case Severity:
        return QString::fromStdString(Severity_Name(finding->severity, texts_));
    case File:
        return QString::fromStdString(finding->file);
    case List:
        return QString::fromStdString(finding->list);
    case Row:
        // A row of 0 or less gives an empty cell instead of a number.
        return finding->row > 0 ? QVariant(finding->row) : QVariant(QString());
    case Field:
        return QString::fromStdString(finding->column);
    case Message:
        return QString::fromStdString(finding->message);
    case Column_Count:
        break;
    }
    return {};
}

QVariant Findings_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Column_Count)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Header texts are consecutive text ids in Column order: section 2 (List) reads
    // Column_Severity + 2, so the text ids must keep the same order as the enum.
    return QString::fromStdString(texts_.Get_Text(Report_Window_Text::Column_Severity + section));
}

} // namespace tessaro
