package android.app;

/** Stands in for Android's activity class: the type the reward helper declares for the activity. */
public class Activity {}
