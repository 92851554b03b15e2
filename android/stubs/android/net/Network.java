package android.net;

/** Compile-time stand-in for android.jar's Network. */
public class Network {}
