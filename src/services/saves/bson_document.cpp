/*
 * Converts between the engine's Json values and BSON bytes with libbson. ToBson walks the object
 * recursively, with Append and AppendMembers calling each other to write nested containers in
 * place. FromBson checks the outer frame, then ReadContainer and ReadValue call each other in the
 * same way to rebuild the tree. Both directions count depth from 1 at the root and report trouble
 * by throwing Engine::Error.
 */
#include "services/saves/bson_document.h"

#include <limits>

#include <bson/bson.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Kestrova::Vortane::Services {
namespace {

using Engine::Json;

/// As deep as JSON text may nest, so that a document that reads here also reads as text.
constexpr int deepestNesting = 1000;

void Append(bson_t* document, std::string_view key, const Json& value, int depth);

void AppendMembers(bson_t* document, const Json& object, int depth) {
    for (const auto& [key, value] : object.GetMembers()) {
        // BSON ends a member name with a zero byte, so a NUL inside would cut the name short and
        // turn its remainder into value bytes.
        if (key.find('\0') != std::string::npos) {
            throw Engine::Error("A BSON member name cannot hold a NUL character: rename the member.");
        }
        Append(document, key, value, depth);
    }
}

// Adds one value under the given name and recurses for arrays and objects. The name needs no
// terminating zero, because its length is passed along. A false from libbson ends in the error at
// the bottom; errors from nested values pass straight through.
void Append(bson_t* document, std::string_view key, const Json& value, int depth) {
    if (depth > deepestNesting) {
        throw Engine::Error(Engine::Format("The save nests deeper than {0} levels: flatten it.", deepestNesting));
    }
    const char* name = key.data();
    const int length = static_cast<int>(key.size());
    bool appended = true;
    switch (value.GetType()) {
        case Json::Type::Null:
            appended = bson_append_null(document, name, length);
            break;
        case Json::Type::Bool:
            appended = bson_append_bool(document, name, length, value.GetBool());
            break;
        case Json::Type::Integer: {
            // The smallest type that holds the number is chosen: 2147483647 is written in 32 bits,
            // 2147483648 in 64.
            const std::int64_t number = value.GetInteger();
            appended =
                number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()
                    ? bson_append_int32(document, name, length, static_cast<std::int32_t>(number))
                    : bson_append_int64(document, name, length, number);
            break;
        }
        case Json::Type::Floating:
            appended = bson_append_double(document, name, length, value.GetNumber());
            break;
        case Json::Type::String:
            appended = bson_append_utf8(document, name, length, value.GetString().data(),
                                        static_cast<int>(value.GetString().size()));
            break;
        case Json::Type::Date:
            // BSON dates are milliseconds since the Unix epoch, so this relies on the date's own
            // tick being a millisecond.
            appended = bson_append_date_time(document, name, length, value.GetDate().time_since_epoch().count());
            break;
        case Json::Type::Array: {
            bson_t child;
            appended = bson_append_array_begin(document, name, length, &child);
            const Json::Items& items = value.GetItems();
            for (std::size_t i = 0; appended && i < items.size(); ++i) {
                // A BSON array is a document whose names are the decimal indexes "0", "1", "2" and
                // so on.
                Append(&child, Engine::ToText(i), items[i], depth + 1);
            }
            appended = bson_append_array_end(document, &child) && appended;
            break;
        }
        case Json::Type::Object: {
            bson_t child;
            appended = bson_append_document_begin(document, name, length, &child);
            if (appended) {
                AppendMembers(&child, value, depth + 1);
            }
            // The child writes into the parent's buffer, so it must be ended before the parent
            // takes its next member; ending it also fixes the parent's length.
            appended = bson_append_document_end(document, &child) && appended;
            break;
        }
    }
    if (!appended) {
        throw Engine::Error("The save is too large for one BSON document.");
    }
}

// Declared noreturn so that ReadValue may end in its default case without returning a value.
[[noreturn]] void ThrowDamaged(std::string_view why) {
    throw Engine::Error(Engine::Format("The bytes are not a BSON document: {0}", why));
}

Json ReadValue(const bson_iter_t& iterator, int depth);

/// Reads every member of the document or array that the iterator has entered.
Json ReadContainer(bson_iter_t& iterator, bool array, int depth) {
    // Bounds the recursion, so that deeply nested input ends in an error rather than an exhausted
    // stack.
    if (depth > deepestNesting) {
        ThrowDamaged(Engine::Format("it nests deeper than {0} levels.", deepestNesting));
    }
    Json result = array ? Json::Array() : Json::Object();
    while (bson_iter_next(&iterator)) {
        Json value = ReadValue(iterator, depth);
        // Array elements are taken in stored order; their index names are not looked at.
        if (array) {
            result.PushBack(std::move(value));
            continue;
        }
        const std::string_view key(bson_iter_key(&iterator), bson_iter_key_len(&iterator));
        if (!Engine::IsUtf8(key)) {
            ThrowDamaged("a member name is not UTF-8.");
        }
        // Repeated names stay, so that the reader of the document can refuse them.
        result.GetMembers().emplace_back(std::string(key), std::move(value));
    }
    // The iterator stops with false both at the proper end and at damage; only a non-zero error
    // offset tells the two apart. Without this test a broken document would pass as a shorter one.
    if (iterator.err_off != 0) {
        ThrowDamaged(Engine::Format("it is damaged at byte {0}.", iterator.err_off));
    }
    return result;
}

// Converts the value under the iterator without moving it; a nested container gets an iterator of
// its own, so the caller's loop carries on from the same place.
Json ReadValue(const bson_iter_t& iterator, int depth) {
    switch (bson_iter_type(&iterator)) {
        case BSON_TYPE_NULL:
        // The deprecated undefined type reads as null, and is therefore written back as null.
        case BSON_TYPE_UNDEFINED:
            return {};
        case BSON_TYPE_BOOL:
            return bson_iter_bool(&iterator);
        case BSON_TYPE_INT32:
            return bson_iter_int32(&iterator);
        case BSON_TYPE_INT64:
            return bson_iter_int64(&iterator);
        case BSON_TYPE_DOUBLE:
            return bson_iter_double(&iterator);
        case BSON_TYPE_DATE_TIME:
            // The stored number is milliseconds since the epoch: 1500 is one and a half seconds
            // after it.
            return Engine::UtcTime(std::chrono::milliseconds(bson_iter_date_time(&iterator)));
        case BSON_TYPE_UTF8: {
            std::uint32_t length = 0;
            const char* text = bson_iter_utf8(&iterator, &length);
            // The view uses the stored length, so a text with a NUL inside is read whole.
            const std::string_view view(text, length);
            if (!Engine::IsUtf8(view)) {
                ThrowDamaged("a text is not UTF-8.");
            }
            return view;
        }
        case BSON_TYPE_DOCUMENT:
        case BSON_TYPE_ARRAY: {
            bson_iter_t child;
            if (!bson_iter_recurse(&iterator, &child)) {
                ThrowDamaged("a nested document is damaged.");
            }
            return ReadContainer(child, bson_iter_type(&iterator) == BSON_TYPE_ARRAY, depth + 1);
        }
        default:
            ThrowDamaged(Engine::Format("it holds a value of BSON type {0}, which saves do not use.",
                                        static_cast<int>(bson_iter_type(&iterator))));
    }
}

}  // namespace

std::string ToBson(const Json& object) {
    if (!object.IsObject()) {
        throw Engine::Error("Only an object becomes a BSON document.");
    }
    bson_t document = BSON_INITIALIZER;
    // bson_t is a plain C structure without a destructor, so its buffer has to be released by hand
    // when a member throws.
    try {
        AppendMembers(&document, object, 1);
    } catch (...) {
        bson_destroy(&document);
        throw;
    }
    // Copied before the destroy below, since the data belongs to the document. The length is given
    // because BSON contains zero bytes.
    std::string bytes(reinterpret_cast<const char*>(bson_get_data(&document)), document.len);
    bson_destroy(&document);
    return bytes;
}

Json FromBson(std::string_view bytes) {
    bson_t document;
    // The size test comes first because a BSON length has 32 bits. The static init makes no copy:
    // it points into the caller's bytes and checks the length prefix and the closing zero. The
    // shortest valid input, an empty document, is 5 bytes: four of length and that zero. Nothing
    // is allocated, so no destroy follows.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() ||
        !bson_init_static(&document, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) {
        ThrowDamaged("its length does not match, or it does not end where it should.");
    }
    bson_iter_t iterator;
    if (!bson_iter_init(&iterator, &document)) {
        ThrowDamaged("its first member is damaged.");
    }
    return ReadContainer(iterator, false, 1);
}

}  // namespace Kestrova::Vortane::Services
