#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

namespace store
{
class WorkFile;
}

namespace draw
{

// The custom pattern: its name and the card positions (1..24, GradeCartela order) it covers.
struct PadraoGravado {
    QString nome = QStringLiteral("Personalizado"); // as stored (may carry blanks)
    std::array<bool, 24> celulas{};                 // position k is celulas[k-1]

    int marcadas() const;
    // The winner type: the name without surrounding blanks.
    QString tipo() const { return nome.trimmed(); }
    // A pattern is playable from four marked cells on.
    bool jogavel() const { return marcadas() >= 4; }
};

// "tiposper.cds" (TableTiposPer): exactly one record, "Tipo" and "N1".."N24". Open for the whole
// run; every change is written in one transaction before the call returns.
class TiposPer : public QObject
{
    Q_OBJECT
public:
    static TiposPer& instance();

    // Creates the file with "Personalizado" and no marked cell when it is missing, opens it and
    // gives an empty name the default. Without a usable file the pattern lives in memory only
    // (false, reason in lastError()).
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    const PadraoGravado& padrao() const { return m_padrao; }
    // Stores the name (cut to the field's 15 characters) and the cells.
    bool grava(const QString& nome, const std::array<bool, 24>& celulas);

    QString lastError() const { return m_error; }

signals:
    void changed();

private:
    TiposPer();
    ~TiposPer() override;
    bool load();

    PadraoGravado m_padrao;
    std::unique_ptr<store::WorkFile> m_file;
    QString m_error;
};

} // namespace draw
