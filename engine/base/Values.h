#pragma once

// The engine's value objects, and type tests for reading replies and JSON trees.

#include "engine/base/Array.h"
#include "engine/base/Boolean.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Null.h"
#include "engine/base/Number.h"
#include "engine/base/Ref.h"
#include "engine/base/String.h"

namespace engine {

// The object as a T, or null when it is null or of another type.
template <class T>
T* dynamicCast(Ref* object) {
    return dynamic_cast<T*>(object);
}

inline bool isString(Ref* object) { return dynamicCast<String>(object) != nullptr; }
inline bool isNumber(Ref* object) { return dynamicCast<Number>(object) != nullptr; }
inline bool isBoolean(Ref* object) { return dynamicCast<Boolean>(object) != nullptr; }
inline bool isNull(Ref* object) { return dynamicCast<Null>(object) != nullptr; }
inline bool isArray(Ref* object) { return dynamicCast<Array>(object) != nullptr; }
inline bool isDictionary(Ref* object) { return dynamicCast<Dictionary>(object) != nullptr; }

}  // namespace engine
