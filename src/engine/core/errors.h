#pragma once

#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>

// Their texts are composed with Format, so whoever throws them has it at hand.
#include "engine/core/text.h"

namespace Engine {

/// A fault of the program or of its data. The text is one sentence that says what to do about it.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fault in a data file, reported as "file: field: reason" (the field part only where it is known).
class DataError : public Error {
public:
    DataError(std::string file, std::string field, std::string reason);
    /// A field name is often a constant view; std::string does not take one implicitly.
    template <std::same_as<std::string_view> View>
    DataError(std::string file, View field, std::string reason)
        : DataError(std::move(file), std::string(field), std::move(reason)) {}

    const std::string& GetFile() const { return file; }
    /// A path such as `layers[2].fm.ratio`; empty where the fault concerns the whole file.
    const std::string& GetField() const { return field; }
    const std::string& GetReason() const { return reason; }

private:
    std::string file;
    std::string field;
    std::string reason;
};

/// A reference to an object that has been destroyed was used.
class StaleReferenceError : public Error {
public:
    using Error::Error;
};

/// The awaited operation was cancelled through its token. Whoever waits on it ends quietly.
class CancelledError : public Error {
public:
    CancelledError();
    using Error::Error;
};

}  // namespace Engine
