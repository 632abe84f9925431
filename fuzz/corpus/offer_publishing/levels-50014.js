cb({"success":false,"data":[]})
