#pragma once
// The one error the object store raises. what() is UTF-8 text, as the file names in it are: convert it once
// where it is shown (code page 936 for the model's texts, QString::fromUtf8 at the Qt edge).

#include <stdexcept>
#include <string>

enum class TStoreErrorKind {
    ReadFailed,    // a damaged list block: "ReadFieldValue 错误!"
    FileError,     // a file could not be created, opened, read or written
    Decompression, // packed data that do not inflate to their stated length
    ClassNotFound, // a class name that is not in the registry
    InvalidCast,   // an object is not of the class asked for
    IndexError,    // a negative or too large index of a list
    WriteFailed,   // the token stream could not be written (inside a save, turned into False)
    Missing,       // a load: the file does not exist (nothing to tell the user)
    Rejected,      // a load: a header or list block the format turns away without a message, or a password
                   // that was not given
};

class StoreError : public std::runtime_error {
public:
    StoreError(TStoreErrorKind kind, const std::string& messageUtf8);
    ~StoreError() override;
    TStoreErrorKind Kind() const { return kind_; }

private:
    TStoreErrorKind kind_;
};
