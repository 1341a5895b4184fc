#pragma once
// How a value crosses the type table untyped (an event's argument, a method's argument): `type` is
// the declared type; the pointer handed over points to a bool, a long long (integers and enums), a
// double (floats), a std::string, a std::shared_ptr<void> (records by shared pointer), an Object*
// (objects and components) or, for anything else, the value itself.
enum class ArgumentForm { NONE, BOOL, INTEGER, FLOAT, STRING, RECORD, OBJECT, OTHER };
