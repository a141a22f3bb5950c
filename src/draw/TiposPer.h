#pragma once

#include "draw/PadraoPersonalizado.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace store
{
class WorkFile;
}

namespace draw
{

// "tiposper.cds" (TableTiposPer): exactly one record, "Tipo" and "N1".."N24". Open for the whole
// run; every change is written in one transaction before the call returns.
class TiposPer : public QObject
{
    Q_OBJECT
public:
    TiposPer();
    ~TiposPer() override;

    // The pattern stored in the folder, read without opening the file for the run and without
    // making it (letter case of the name ignored); nullopt when there is no readable record.
    static std::optional<PadraoPersonalizado> le(const QString& folder);

    // Creates the file with "Personalizado" and no marked cell when it is missing, opens it and
    // gives an empty name the default. Without a usable file the pattern lives in memory only
    // (false, reason in lastError()).
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    const PadraoPersonalizado& padrao() const { return m_padrao; }
    // Stores the name (cut to the field's 15 characters) and the cells.
    bool grava(const QString& nome, const std::array<bool, 24>& celulas);

    QString lastError() const { return m_error; }

signals:
    void changed();

private:
    bool load();

    PadraoPersonalizado m_padrao;
    std::unique_ptr<store::WorkFile> m_file;
    QString m_error;
};

} // namespace draw
