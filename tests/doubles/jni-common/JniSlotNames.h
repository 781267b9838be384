// The slots of the two JNI function tables, in table order. The lists drive both the names printed for
// unsupported functions and compile-time checks that every name sits at its member's offset.
#pragma once

#include <cstddef>
#include <string_view>

// clang-format off
// JNINativeInterface_, reserved slots included.
#define TESTJVM_NATIVE_SLOTS(X) \
    X(reserved0) X(reserved1) X(reserved2) X(reserved3) X(GetVersion) X(DefineClass) X(FindClass)          \
    X(FromReflectedMethod) X(FromReflectedField) X(ToReflectedMethod) X(GetSuperclass) X(IsAssignableFrom) \
    X(ToReflectedField) X(Throw) X(ThrowNew) X(ExceptionOccurred) X(ExceptionDescribe) X(ExceptionClear)   \
    X(FatalError) X(PushLocalFrame) X(PopLocalFrame) X(NewGlobalRef) X(DeleteGlobalRef) X(DeleteLocalRef)  \
    X(IsSameObject) X(NewLocalRef) X(EnsureLocalCapacity) X(AllocObject) X(NewObject) X(NewObjectV)        \
    X(NewObjectA) X(GetObjectClass) X(IsInstanceOf) X(GetMethodID) X(CallObjectMethod)                     \
    X(CallObjectMethodV) X(CallObjectMethodA) X(CallBooleanMethod) X(CallBooleanMethodV)                   \
    X(CallBooleanMethodA) X(CallByteMethod) X(CallByteMethodV) X(CallByteMethodA) X(CallCharMethod)        \
    X(CallCharMethodV) X(CallCharMethodA) X(CallShortMethod) X(CallShortMethodV) X(CallShortMethodA)       \
    X(CallIntMethod) X(CallIntMethodV) X(CallIntMethodA) X(CallLongMethod) X(CallLongMethodV)              \
    X(CallLongMethodA) X(CallFloatMethod) X(CallFloatMethodV) X(CallFloatMethodA) X(CallDoubleMethod)      \
    X(CallDoubleMethodV) X(CallDoubleMethodA) X(CallVoidMethod) X(CallVoidMethodV) X(CallVoidMethodA)      \
    X(CallNonvirtualObjectMethod) X(CallNonvirtualObjectMethodV) X(CallNonvirtualObjectMethodA)            \
    X(CallNonvirtualBooleanMethod) X(CallNonvirtualBooleanMethodV) X(CallNonvirtualBooleanMethodA)         \
    X(CallNonvirtualByteMethod) X(CallNonvirtualByteMethodV) X(CallNonvirtualByteMethodA)                  \
    X(CallNonvirtualCharMethod) X(CallNonvirtualCharMethodV) X(CallNonvirtualCharMethodA)                  \
    X(CallNonvirtualShortMethod) X(CallNonvirtualShortMethodV) X(CallNonvirtualShortMethodA)               \
    X(CallNonvirtualIntMethod) X(CallNonvirtualIntMethodV) X(CallNonvirtualIntMethodA)                     \
    X(CallNonvirtualLongMethod) X(CallNonvirtualLongMethodV) X(CallNonvirtualLongMethodA)                  \
    X(CallNonvirtualFloatMethod) X(CallNonvirtualFloatMethodV) X(CallNonvirtualFloatMethodA)               \
    X(CallNonvirtualDoubleMethod) X(CallNonvirtualDoubleMethodV) X(CallNonvirtualDoubleMethodA)            \
    X(CallNonvirtualVoidMethod) X(CallNonvirtualVoidMethodV) X(CallNonvirtualVoidMethodA) X(GetFieldID)    \
    X(GetObjectField) X(GetBooleanField) X(GetByteField) X(GetCharField) X(GetShortField) X(GetIntField)   \
    X(GetLongField) X(GetFloatField) X(GetDoubleField) X(SetObjectField) X(SetBooleanField)                \
    X(SetByteField) X(SetCharField) X(SetShortField) X(SetIntField) X(SetLongField) X(SetFloatField)       \
    X(SetDoubleField) X(GetStaticMethodID) X(CallStaticObjectMethod) X(CallStaticObjectMethodV)            \
    X(CallStaticObjectMethodA) X(CallStaticBooleanMethod) X(CallStaticBooleanMethodV)                      \
    X(CallStaticBooleanMethodA) X(CallStaticByteMethod) X(CallStaticByteMethodV) X(CallStaticByteMethodA)  \
    X(CallStaticCharMethod) X(CallStaticCharMethodV) X(CallStaticCharMethodA) X(CallStaticShortMethod)     \
    X(CallStaticShortMethodV) X(CallStaticShortMethodA) X(CallStaticIntMethod) X(CallStaticIntMethodV)     \
    X(CallStaticIntMethodA) X(CallStaticLongMethod) X(CallStaticLongMethodV) X(CallStaticLongMethodA)      \
    X(CallStaticFloatMethod) X(CallStaticFloatMethodV) X(CallStaticFloatMethodA) X(CallStaticDoubleMethod) \
    X(CallStaticDoubleMethodV) X(CallStaticDoubleMethodA) X(CallStaticVoidMethod) X(CallStaticVoidMethodV) \
    X(CallStaticVoidMethodA) X(GetStaticFieldID) X(GetStaticObjectField) X(GetStaticBooleanField)          \
    X(GetStaticByteField) X(GetStaticCharField) X(GetStaticShortField) X(GetStaticIntField)                \
    X(GetStaticLongField) X(GetStaticFloatField) X(GetStaticDoubleField) X(SetStaticObjectField)           \
    X(SetStaticBooleanField) X(SetStaticByteField) X(SetStaticCharField) X(SetStaticShortField)            \
    X(SetStaticIntField) X(SetStaticLongField) X(SetStaticFloatField) X(SetStaticDoubleField) X(NewString) \
    X(GetStringLength) X(GetStringChars) X(ReleaseStringChars) X(NewStringUTF) X(GetStringUTFLength)       \
    X(GetStringUTFChars) X(ReleaseStringUTFChars) X(GetArrayLength) X(NewObjectArray)                      \
    X(GetObjectArrayElement) X(SetObjectArrayElement) X(NewBooleanArray) X(NewByteArray) X(NewCharArray)   \
    X(NewShortArray) X(NewIntArray) X(NewLongArray) X(NewFloatArray) X(NewDoubleArray)                     \
    X(GetBooleanArrayElements) X(GetByteArrayElements) X(GetCharArrayElements) X(GetShortArrayElements)    \
    X(GetIntArrayElements) X(GetLongArrayElements) X(GetFloatArrayElements) X(GetDoubleArrayElements)      \
    X(ReleaseBooleanArrayElements) X(ReleaseByteArrayElements) X(ReleaseCharArrayElements)                 \
    X(ReleaseShortArrayElements) X(ReleaseIntArrayElements) X(ReleaseLongArrayElements)                    \
    X(ReleaseFloatArrayElements) X(ReleaseDoubleArrayElements) X(GetBooleanArrayRegion)                    \
    X(GetByteArrayRegion) X(GetCharArrayRegion) X(GetShortArrayRegion) X(GetIntArrayRegion)                \
    X(GetLongArrayRegion) X(GetFloatArrayRegion) X(GetDoubleArrayRegion) X(SetBooleanArrayRegion)          \
    X(SetByteArrayRegion) X(SetCharArrayRegion) X(SetShortArrayRegion) X(SetIntArrayRegion)                \
    X(SetLongArrayRegion) X(SetFloatArrayRegion) X(SetDoubleArrayRegion) X(RegisterNatives)                \
    X(UnregisterNatives) X(MonitorEnter) X(MonitorExit) X(GetJavaVM) X(GetStringRegion)                    \
    X(GetStringUTFRegion) X(GetPrimitiveArrayCritical) X(ReleasePrimitiveArrayCritical)                    \
    X(GetStringCritical) X(ReleaseStringCritical) X(NewWeakGlobalRef) X(DeleteWeakGlobalRef)               \
    X(ExceptionCheck) X(NewDirectByteBuffer) X(GetDirectBufferAddress) X(GetDirectBufferCapacity)          \
    X(GetObjectRefType) X(GetModule)

// JNIInvokeInterface_, reserved slots included.
#define TESTJVM_INVOKE_SLOTS(X) \
    X(reserved0) X(reserved1) X(reserved2) X(DestroyJavaVM) X(AttachCurrentThread) X(DetachCurrentThread) \
    X(GetEnv) X(AttachCurrentThreadAsDaemon)
// clang-format on

namespace testjvm {

// Turns the two X-macro slot lists into constexpr name tables and offers a compile-time lookup
// from a slot name to its position. Each table entry sits at the same index as its slot in the
// matching function table, so an index found by slotIndex can be paired with a member offset or a
// slot number. Everything here is constexpr, so it can be evaluated during compilation as well as
// at run time. TESTJVM_SLOT_NAME stringizes each identifier and appends a comma, so expanding a
// list yields a brace-initializer of string literals, and a trailing comma is legal there.
#define TESTJVM_SLOT_NAME(name) #name,
// The array size is deduced from the expansion, so adding or removing an X(...) entry resizes the
// table without further edits. Entry i names native slot i, reserved slots included, so
// nativeSlotNames[4] is "GetVersion" after reserved0 through reserved3.
inline constexpr std::string_view nativeSlotNames[] = {TESTJVM_NATIVE_SLOTS(TESTJVM_SLOT_NAME)};
// Built the same way from the invoke list, which has eight entries: reserved0..reserved2 at 0..2,
// then DestroyJavaVM at 3 through AttachCurrentThreadAsDaemon at 7.
inline constexpr std::string_view invokeSlotNames[] = {TESTJVM_INVOKE_SLOTS(TESTJVM_SLOT_NAME)};
#undef TESTJVM_SLOT_NAME

// Derived from the array rather than written out, so the count always matches the list expansion.
// It is also the value slotIndex returns when a name is absent from this table.
inline constexpr std::size_t nativeSlotCount = std::size(nativeSlotNames);
// Equals 8 for the invoke list as written above.
inline constexpr std::size_t invokeSlotCount = std::size(invokeSlotNames);

// Taking the array by reference keeps its length in the type, so Count is deduced and the loop can
// neither overrun nor be handed a stale length. Both nativeSlotNames and invokeSlotNames fit this
// parameter.
template <std::size_t Count>
constexpr std::size_t slotIndex(const std::string_view (&names)[Count], std::string_view name) {
    // A plain linear scan, which a constexpr function may contain, so the result can feed a
    // static_assert or a template argument. The cost is one string comparison per slot, paid
    // during compilation when the call is constant-evaluated.
    for (std::size_t i = 0; i < Count; ++i) {
        // string_view equality compares length and characters, so a prefix such as "GetEnv" never
        // matches "GetEnvX". When a name appears more than once, the first index wins. For
        // example, slotIndex(invokeSlotNames, "GetEnv") skips indices 0 through 5 and returns 6.
        if (names[i] == name) return i;
    }
    // Count is one past the last valid index, so it acts as a not-found sentinel that cannot be
    // mistaken for a real slot. A caller should compare the result against Count, or against
    // nativeSlotCount or invokeSlotCount, before using it as an index. A misspelled name therefore
    // shows up as a mismatched index rather than as a match on some other slot.
    return Count;
}

}  // namespace testjvm
