-- POST /api/game/start with the token from the environment, as the SDK sends it.
wrk.method = "POST"
wrk.body = '{"data": {"gameCode": "LuckyWheel"}}'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = os.getenv("SANDBOX_TOKEN") or ""
