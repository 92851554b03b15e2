package android.os;

/** Compile-time stand-in for android.jar's Bundle. */
public final class Bundle {}
