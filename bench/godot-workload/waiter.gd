# WorkloadWaiter: loops forever on a timed wait of `period` seconds, counting the wake-ups.
extends Node

var period = 0.1
var wake_ups = 0

func _ready():
	_loop()

func _loop():
	while true:
		yield(get_tree().create_timer(period), "timeout")
		wake_ups += 1
